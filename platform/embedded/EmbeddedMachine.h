#pragma once
// The adapters of the embedded machine, installed for the lifetime of this object: a program makes
// one at the top of main (its one place for choosing adapters), before any thread starts.
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/embedded/EmbeddedSpooler.h"
#include "platform/embedded/IcuServices.h"
#include "platform/embedded/MachineFiles.h"
#include "platform/embedded/MachineRegistry.h"
#include "platform/embedded/MachineServices.h"
#include "platform/embedded/MachineTasks.h"
#include "platform/embedded/StdioConsole.h"
#include "platform/embedded/SystemClock.h"
#include "platform/embedded/XdgOpenShell.h"
#include "platform/posix/DlopenLibraries.h"
#include "platform/posix/SpawnProcesses.h"

namespace qmx {

class QMX4_EXPORT EmbeddedMachine {
public:
    explicit EmbeddedMachine(StdioDiagnostics::Mode diagnostics = StdioDiagnostics::Mode::asWritten);
    ~EmbeddedMachine();
    EmbeddedMachine(const EmbeddedMachine&) = delete;
    EmbeddedMachine& operator=(const EmbeddedMachine&) = delete;

    // Where the suite's diagnostic lines go from now on.
    void setDiagnostics(StdioDiagnostics::Mode mode) { diagnostics_ = StdioDiagnostics(mode); }
    // Standard output is written in blocks rather than line by line (a long listing).
    void bufferOutput() { console_.bufferOutput(); }

private:
    StdioConsole console_;
    StdioDiagnostics diagnostics_;
    MachineFiles files_;
    MachineRegistry registry_;
    EmbeddedSpooler spooler_;
    EmbeddedSpoolerAdmin spoolerAdmin_;
    PluginLocaleInfo locale_;  // ICU, loaded when a locale is first named
    SystemClock clock_;
    ConsoleMessageBoxes boxes_;
    XdgOpenShell shell_;
    SpawnProcesses processes_;
    DlopenLibraries libraries_;
    MachineTasks tasks_;
    MachineServices services_;
};

}  // namespace qmx
