// qmx4 COMMAND [ARGUMENTS...]: see `qmx4 help`.
#include <string>
#include <vector>

#include "Command.h"
#include "Preconditions.h"
#include "platform/cups/SpoolerChoice.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/gcab/GcabCabinets.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"

namespace {

int help() {
    qmx::printOut("usage: qmx4 COMMAND [ARGUMENTS...]\n\nCommands:\n");
    for (const Command& c : CommandRegistry::all())
        qmx::printOut("  qmx4 %s %s\n      %s\n", c.name, c.usage, c.summary);
    qmx::printOut("\nOptions: -v, --verbose  also show the suite's own diagnostics (files found, schemas loaded) on standard error\n");
    qmx::printOut("\nThe machine is the folder named by QMX4_MACHINE (default ~/.local/share/qmx4/machine).\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The report of a command is its standard output; the suite's diagnostics only with -v.
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    qmx::SpoolerChoice spooler;  // the system's CUPS queues instead, with QMX4_SPOOLER=cups
    if (!spooler.known()) {
        qmx::printErr("qmx4: QMX4_SPOOLER=\"%s\" is no spooler of this build (cups or embedded)\n", spooler.value());
        return 2;
    }
    // Text that is not UTF-8 cannot name a file or a value unchanged: two such names would become one.
    for (int i = 1; i < argc; ++i) {
        if (!qmx::isUtf8(argv[i])) {
            qmx::printErr("qmx4: argument %i is not UTF-8 text; nothing was changed\n", i);
            return 2;
        }
    }
    qmx::GcabCabinets cabinets;  // presets travel as cabinet blobs
    qmx::ScopedAdapter<qmx::Cabinets> cabinetsInstalled(cabinets);
    std::vector<std::string> args(argv + 1, argv + argc);
    while (!args.empty() && (args[0] == "-v" || args[0] == "--verbose")) {
        machine.setDiagnostics(qmx::StdioDiagnostics::Mode::allToStandardError);
        args.erase(args.begin());
    }
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") return args.empty() ? (help(), 2) : help();
    const Command* command = CommandRegistry::find(args[0]);
    if (!command) {
        qmx::printErr("qmx4: unknown command \"%s\" (see qmx4 help)\n", args[0]);
        return 2;
    }
    if (command->needsMachine && !machineReady()) return 1;
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
}
