// qmx4 COMMAND [ARGUMENTS...]: see `qmx4 help`.
#include <string>
#include <vector>

#include "CommandLine.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/embedded/SpoolerChoice.h"
#include "platform/ports/Console.h"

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
    int code = runCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                              [&] { machine.setDiagnostics(qmx::StdioDiagnostics::Mode::allToStandardError); });
    if (!qmx::flushStandardOutput()) {
        qmx::printErr("qmx4: the report could not be written to standard output (a full disk or a closed pipe?)\n");
        return code == 0 ? 1 : code;
    }
    return code;
}
