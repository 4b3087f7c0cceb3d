// The machine's settings file (ovsettings.xml) as every program opens it, then every setting read
// as the programs read them (the getters store their defaults in the document).
#include <stdexcept>

#include "FuzzMachine.h"
#include "settings/GlobalSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& machine = qmx::fuzz::FuzzMachine::get();
    machine.write("ProgramData/Orvane/QMX4/ovsettings.xml", qmx::fuzz::bytesOf(data, size));
    GlobalSettings settings;
    settings.getLanguage();
    settings.getTooltips();
    settings.getAdvancedOptions();
    settings.isAnalyticsOn();
    // A stored time that is no number raises the documented conversion exceptions.
    try {
        settings.isTimeForUpdateCheck(u"VJ1618-CMYK");
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}
