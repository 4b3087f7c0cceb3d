// qmx4 COMMAND [ARGUMENTS...]: see `qmx4 help`.
#include <iterator>
#include <string>
#include <vector>

#include "Command.h"
#include "CommandLine.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/embedded/Plugin.h"
#include "platform/embedded/SpoolerChoice.h"
#include "platform/ports/Console.h"

namespace {

// The commands beyond the machine's own come from two plugins, the second (the commands that draw
// or open windows, with Qt) only when the first lacks the command: a command that only names the
// machine's folders or values starts without the catalogue, and one of the catalogue without Qt.
CommandRegistry::More addPluginCommands() {
    static constexpr const char* plugins[] = {"libqmx4commands.so.4", "libqmx4qtcommands.so.4"};
    static std::size_t next = 0;
    if (next == std::size(plugins)) return CommandRegistry::More::noneLeft;
    using Entry = void(std::vector<Command>&);
    auto* entry = qmx::pluginFunction<Entry>(plugins[next++], "qmx4Commands");
    if (!entry) return CommandRegistry::More::failed;
    std::vector<Command> commands;
    entry(commands);
    for (Command& c : commands) {
        const Command* known = CommandRegistry::find(c.name);
        if (!known || (known->partial && !c.partial)) CommandRegistry::add(std::move(c));
    }
    return CommandRegistry::More::added;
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
    if (spooler.pluginMissing()) return 1;
    machine.bufferOutput();  // a listing of thousands of lines is written in blocks
    CommandRegistry::setSource(addPluginCommands);
    int code = runCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                              [&] { machine.setDiagnostics(qmx::StdioDiagnostics::Mode::allToStandardError); });
    if (!qmx::flushStandardOutput()) {
        qmx::printErr("qmx4: the report could not be written to standard output (a full disk or a closed pipe?)\n");
        return code == 0 ? 1 : code;
    }
    return code;
}
