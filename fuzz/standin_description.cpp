// A description file of the stand-in status library (BidiStandIn/PRINTER) as the library reads it
// when a printer is opened, then every value taken as the library takes it: the number lists of
// its answers, the failing requests, and the checks `qmx4 standin` makes of a setting.
#include "FuzzMachine.h"
#include "platform/ports/Text.h"
#include "standin/StandInDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    const std::u16string path = standin::descriptionPath(u"Fuzz Printer");
    qmx::fuzz::FuzzMachine::get().write(
        std::filesystem::path(qmx::toUtf8(path)).lexically_relative(qmx::fuzz::FuzzMachine::get().root()),
        qmx::fuzz::bytesOf(data, size));
    auto description = standin::readDescription(path);
    if (!description) return 0;
    for (const auto& [key, value] : *description) {
        standin::checkSetting(key, value);
        standin::numbersOf(value);
    }
    if (auto fail = description->find("fail"); fail != description->end())
        for (std::uint32_t mask : {0x400u, 0x800u, 0xC00400u, 0x1000u}) standin::failureOf(fail->second, mask);
    standin::formatDescription(*description);
    return 0;
}
