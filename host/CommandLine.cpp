/*
 * Runs one command line: rejects non-UTF-8 arguments, strips verbose flags, then prints help or
 * finds the named command, loading plugin groups through CommandRegistry::addMore until the name
 * appears or none are left. A command needing the machine runs only once machineReady agrees, and
 * a partial command answering inPlugin makes it load further groups until the whole command
 * replaces it and runs with the same arguments.
 */
#include "CommandLine.h"

#include "Command.h"
#include "Preconditions.h"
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

int runCommandLine(std::vector<std::string> args, const std::function<void()>& verbose) {
    // Text that is not UTF-8 cannot name a file or a value unchanged: two such names would become one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!qmx::isUtf8(args[i])) {
            qmx::printErr("qmx4: argument %i is not UTF-8 text; nothing was changed\n", static_cast<int>(i + 1));
            return 2;
        }
    }
    while (!args.empty() && (args[0] == "-v" || args[0] == "--verbose")) {
        verbose();
        args.erase(args.begin());
    }
    CommandRegistry::More more = CommandRegistry::More::added;
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        while (more == CommandRegistry::More::added) more = CommandRegistry::addMore();
        if (more == CommandRegistry::More::failed) return 1;
        // A bare qmx4 shows help but exits 2, as for bad arguments; an explicit help exits 0.
        return args.empty() ? (help(), 2) : help();
    }
    const Command* command = CommandRegistry::find(args[0]);
    while (!command && more == CommandRegistry::More::added) {
        more = CommandRegistry::addMore();
        command = CommandRegistry::find(args[0]);
    }
    if (more == CommandRegistry::More::failed) return 1;
    if (!command) {
        qmx::printErr("qmx4: unknown command \"%s\" (see qmx4 help)\n", args[0]);
        return 2;
    }
    if (command->needsMachine && !machineReady()) return 1;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    int code = command->run(rest);
    // An action the program leaves to a plugin: the plugins are loaded until one brings the whole command.
    while (code == Command::inPlugin) {
        // more stays added while groups may remain, including when the command was found before
        // any group was loaded.
        if (more != CommandRegistry::More::added) {
            qmx::printErr("qmx4: no plugin holds the whole command \"%s\"; install the Debian package qmx4 again, or "
                          "build the suite again\n", args[0]);
            return 1;
        }
        more = CommandRegistry::addMore();
        if (more == CommandRegistry::More::failed) return 1;
        command = CommandRegistry::find(args[0]);
        // A partial command still in the table leaves code at inPlugin, so the loop loads the next
        // group.
        if (!command->partial) code = command->run(rest);
    }
    return code;
}
