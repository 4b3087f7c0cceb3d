// JobFeeder4 [-v] PRINTER FILE...: sends maintenance files to a printer as raw print jobs.
// JobFeeder4 [-v] PRINTER: the maintenance scheduler of that printer.
#include <string_view>
#include <vector>

#include "jobfeeder/SchedulerApp.h"
#include "jobfeeder/SpoolMode.h"
#include "platform/cups/SpoolerChoice.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtUserInterface.h"

int main(int argc, char** argv) {
    // JobFeeder4 runs on the embedded machine; the suite's diagnostics go to its own streams.
    qmx::EmbeddedMachine machine;
    qmx::SpoolerChoice spooler;  // the system's CUPS queues instead, with QMX4_SPOOLER=cups
    if (!spooler.known()) {
        qmx::printErr("JobFeeder4: QMX4_SPOOLER=\"%s\" is no spooler of this build (cups or embedded); nothing was sent\n", spooler.value());
        return spoolExitRefused;
    }
    // Without a server every printer would look unknown and the run would seem to succeed.
    if (spooler.serverUnreachable()) {
        qmx::printErr("JobFeeder4: the CUPS server cannot be reached; nothing was sent\n");
        return spoolExitJobFailed;
    }
    // A person at a terminal (or asking with -v) is told what happened; a caller such as the
    // scheduler has the exit code alone.
    int first = 1;
    bool tell = qmx::ConsolePort::current().isTerminal(qmx::Stream::err);
    if (argc > 1 && std::string_view(argv[1]) == "-v") {
        tell = true;
        ++first;
    }
    // The program first hides its console window; a Linux process has no window of its own to hide.
    if (argc - first < 1) {
        if (tell) qmx::printErr("usage: JobFeeder4 [-v] PRINTER FILE...  (PRINTER alone: its maintenance schedule)\n");
        return spoolExitRefused;
    }
    std::vector<qmx::wstring> args;
    for (int i = first; i < argc; ++i) {
        // Text that is not UTF-8 cannot reach the spooler, or name the file, unchanged.
        if (!qmx::isUtf8(argv[i])) {
            qmx::printErr("JobFeeder4: argument %i is not UTF-8 text; nothing was sent\n", i);
            return spoolExitRefused;
        }
        args.push_back(qmx::fromUtf8(argv[i]));
    }
    if (args.size() == 1) {
        if (!qmx::QtUserInterface::desktopAvailable()) {
            qmx::printOut("JobFeeder4: the maintenance scheduler needs a desktop session (no display found); "
                          "qmx4 tasks lists the scheduled tasks\n");
            return 0;
        }
        qmx::QtUserInterface desktop;
        SchedulerApp().run(args[0]);
        return 0;
    }
    return runSpoolMode(args[0], std::vector<qmx::wstring>(args.begin() + 1, args.end()), tell);
}
