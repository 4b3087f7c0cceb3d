// JobFeeder4 [-v] PRINTER FILE...: sends maintenance files to a printer as raw print jobs.
// JobFeeder4 [-v] PRINTER: the maintenance scheduler of that printer.
#include <string>
#include <vector>

#include "jobfeeder/FeederArguments.h"
#include "jobfeeder/SchedulerPlugin.h"
#include "jobfeeder/SpoolMode.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/embedded/Plugin.h"
#include "platform/embedded/SpoolerChoice.h"
#include "platform/ports/Console.h"

int main(int argc, char** argv) {
    // JobFeeder4 runs on the embedded machine. The libraries' diagnostics (and Qt's) are shown only
    // with -v, where they go to the streams they are written for: its console is never read.
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    // The program first hides its console window; a Linux process has no window of its own to hide.
    // -v is known before anything is done, so the spooler's diagnostics show with it too.
    auto arguments = readFeederArguments(std::vector<std::string>(argv + 1, argv + argc),
                                         qmx::ConsolePort::current().isTerminal(qmx::Stream::err));
    if (arguments && arguments->verbose) machine.setDiagnostics(qmx::StdioDiagnostics::Mode::asWritten);
    qmx::SpoolerChoice spooler;  // the system's CUPS queues instead, with QMX4_SPOOLER=cups
    if (!spooler.known()) {
        qmx::printErr("JobFeeder4: QMX4_SPOOLER=\"%s\" is no spooler of this build (cups or embedded); nothing was sent\n", spooler.value());
        return spoolExitRefused;
    }
    if (spooler.pluginMissing()) {
        qmx::printErr("JobFeeder4: nothing was sent\n");
        return spoolExitJobFailed;
    }
    // Without a server every printer would look unknown and the run would seem to succeed.
    if (spooler.serverUnreachable()) {
        qmx::printErr("JobFeeder4: the CUPS server %s cannot be reached; nothing was sent\n", spooler.serverName());
        return spoolExitJobFailed;
    }
    if (!arguments) return spoolExitRefused;
    const std::vector<qmx::wstring>& args = arguments->words;
    if (args.size() == 1) {
        auto* scheduler = qmx::pluginFunction<SchedulerPluginEntry>(schedulerPluginFile, schedulerPluginEntry);
        return scheduler ? scheduler(args[0].c_str()) : 1;
    }
    return runSpoolMode(args[0], std::vector<qmx::wstring>(args.begin() + 1, args.end()), arguments->tell);
}
