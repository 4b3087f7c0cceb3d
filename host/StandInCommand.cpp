// qmx4 standin PRINTER [KEY=VALUE...]: what the stand-in status library answers for a printer
// (model, state, trays, counters, supplies, failing requests). Without settings it shows them.
#include <string>
#include <utility>
#include <vector>

#include "Command.h"
#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"
#include "standin/StandInDescription.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.empty()) return usageError("standin");
    if (!standin::descriptionNameFits(qmx::fromUtf8(args[0]))) {
        qmx::printErr("qmx4: the printer name is too long for the file of its description (at most 251 bytes once "
                      "each character other than letters, digits, blank, - and _ is written as three)\n");
        return 2;
    }
    // The settings are checked before anything is read or written.
    std::vector<std::pair<std::string, std::string>> settings;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::size_t eq = args[i].find('=');
        std::string key = args[i].substr(0, eq), value = eq == std::string::npos ? "" : args[i].substr(eq + 1);
        std::string why = eq == std::string::npos ? "a setting is KEY=VALUE" : standin::checkSetting(key, value);
        if (!why.empty()) {
            qmx::printErr("qmx4: \"%s\": %s\n", args[i], why);
            return 2;
        }
        settings.emplace_back(key, value);
    }
    // The library answers only for printers of the machine: a description of any other is never read.
    if (!qmx::SpoolerPort::current().openPrinter(qmx::fromUtf8(args[0]))) {
        qmx::printErr(u"qmx4: %ws (see qmx4 printer list)\n", qmx::noPrinterText(qmx::fromUtf8(args[0])));
        return 1;
    }
    const std::u16string path = standin::descriptionPath(qmx::fromUtf8(args[0]));
    standin::Description description = standin::readDescription(path).value_or(standin::Description{});
    if (!settings.empty()) {
        for (const auto& [key, value] : settings) {
            if (value.empty()) description.erase(key);
            else description[key] = value;
        }
        qmx::Files& files = qmx::FilesPort::current();
        files.makeDirectory(folders::driver() + u"BidiStandIn");
        if (!files.writeFileAtomic(path, standin::formatDescription(description))) {
            qmx::printErr(u"qmx4: cannot write %ws\n", path);
            return 1;
        }
    }
    qmx::printOut(u"%ws\n", path);
    qmx::printOut("%s", standin::formatDescription(description));
    return 0;
}

RegisterCommand reg({"standin", "PRINTER [KEY=VALUE...]",
                     "show or set what the stand-in status library answers for a printer (model=, online=, error=, status=, "
                     "trays=, papers=, rests=, counters=, counts=, supplies=, quantities=, fail=REQUEST:LASTERROR)",
                     run});

}  // namespace
