// The status file a printer publishes over TFTP ("PrStatus"), as the TFTP status monitor reads it
// once fetched, then every answer the ink monitor gives from it.
#include "FuzzMachine.h"
#include "MutohTFTPStatusMon.h"
#include "platform/ports/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& machine = qmx::fuzz::FuzzMachine::get();
    auto file = machine.write("Windows/Temp/PrStatus", qmx::fuzz::bytesOf(data, size));
    MutohTFTPStatusMon monitor(u"Fuzz Printer");
    if (!monitor.readStatusFile(qmx::fromUtf8(file.string()))) return 0;
    for (std::int32_t slot = 0; slot <= 10; ++slot) monitor.getInkLevel(slot);
    monitor.getCollectorLevel();
    monitor.getPrinterStatus();
    return 0;
}
