// qmx4 COMMAND [ARGUMENTS...]: see `qmx4 help`.
#include <string>
#include <vector>

#include "CommandLine.h"
#include "devres/SuitePictures.h"
#include "platform/cups/SpoolerChoice.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/ports/Console.h"

int main(int argc, char** argv) {
    // The report of a command is its standard output; the suite's diagnostics only with -v.
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    qmx::SuitePictures pictures;  // the pictures and icons of the dialogs that commands show or grab
    qmx::ScopedAdapter<qmx::Pictures> picturesInstalled(pictures);
    qmx::SpoolerChoice spooler;  // the system's CUPS queues instead, with QMX4_SPOOLER=cups
    if (!spooler.known()) {
        qmx::printErr("qmx4: QMX4_SPOOLER=\"%s\" is no spooler of this build (cups or embedded)\n", spooler.value());
        return 2;
    }
    return runCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                          [&] { machine.setDiagnostics(qmx::StdioDiagnostics::Mode::allToStandardError); });
}
