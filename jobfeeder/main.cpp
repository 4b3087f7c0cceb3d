// JobFeeder4 PRINTER FILE...: sends maintenance files to a printer as raw print jobs.
// JobFeeder4 PRINTER: the maintenance scheduler of that printer.
#include <vector>

#include "jobfeeder/SchedulerApp.h"
#include "jobfeeder/SpoolMode.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtUserInterface.h"

int main(int argc, char** argv) {
    // JobFeeder4 runs on the embedded machine; the suite's diagnostics go to its own streams.
    qmx::EmbeddedMachine machine;
    // The program first hides its console window; a Linux process has no window of its own to hide.
    if (argc < 2) return -1;
    std::vector<qmx::wstring> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(qmx::fromUtf8(argv[i]));
        // Text that is not UTF-8 cannot reach the spooler, or name the file, unchanged.
        if (qmx::toUtf8(args.back()) != argv[i]) {
            qmx::printErr("JobFeeder4: argument %i is not UTF-8 text; nothing was sent\n", i);
            return -1;
        }
    }
    if (argc == 2) {
        if (!qmx::QtUserInterface::desktopAvailable()) {
            qmx::printOut("JobFeeder4: the maintenance scheduler needs a desktop session (no display found); "
                          "qmx4 tasks lists the scheduled tasks\n");
            return 0;
        }
        qmx::QtUserInterface desktop;
        SchedulerApp().run(args[0]);
        return 0;
    }
    return runSpoolMode(args[0], std::vector<qmx::wstring>(args.begin() + 1, args.end()));
}
