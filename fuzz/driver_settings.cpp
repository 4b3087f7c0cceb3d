// The printer driver's settings buffer as the print set-up of charts and palette sheets reads it:
// the bytes are what the driver hands out. The "TFSM" search, the preset blob inside, the chart-job
// flag and the buffer handed back, then a page on a recording context; and the public part's
// shape and paper, as the spoolers read them.
#include <span>

#include "FuzzMachine.h"
#include "PrintSetup.h"
#include "platform/gcab/GcabCabinets.h"
#include "platform/ports/DriverSettings.h"
#include "platform/testing/RecordingDrawing.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/testing/RecordingSpooler.h"
#include "product/Product.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    static qmx::GcabCabinets cabinets;
    static qmx::ScopedAdapter<qmx::Cabinets> installed(cabinets);

    const std::span<const std::uint8_t> bytes(data, size);
    qmx::isDriverSettings(bytes);
    qmx::paperOf(bytes);

    qmx::RecordingSpooler spooler({u"Fuzz"});
    spooler.settings.assign(bytes.begin(), bytes.end());
    qmx::RecordingDrawing drawing;
    qmx::RecordingMessageBoxes boxes;
    Product product;
    qmx::PrinterInfo2 printer;
    printer.printerName = u"Fuzz";
    printThroughDriver(product, printer, u"ColorChart", [](qmx::DrawingContext& dc) {
        dc.startPage();
        dc.endPage();
        return true;
    });
    return 0;
}
