#include "platform/embedded/EmbeddedMachine.h"

namespace qmx {

EmbeddedMachine::EmbeddedMachine(StdioDiagnostics::Mode diagnostics) : diagnostics_(diagnostics) {
    ConsolePort::install(&console_);
    DiagnosticsPort::install(&diagnostics_);
    FilesPort::install(&files_);
    RegistryPort::install(&registry_);
    SpoolerPort::install(&spooler_);
    MachineAdminPort::install(&admin_);
    LocalePort::install(&locale_);
    ClockPort::install(&clock_);
    MessageBoxPort::install(&boxes_);
    ShellPort::install(&shell_);
    ProcessesPort::install(&processes_);
    DynamicLibrariesPort::install(&libraries_);
    TaskSchedulerPort::install(&tasks_);
    ServiceControlPort::install(&services_);
}

EmbeddedMachine::~EmbeddedMachine() {
    ConsolePort::install(nullptr);
    DiagnosticsPort::install(nullptr);
    FilesPort::install(nullptr);
    RegistryPort::install(nullptr);
    SpoolerPort::install(nullptr);
    MachineAdminPort::install(nullptr);
    LocalePort::install(nullptr);
    ClockPort::install(nullptr);
    MessageBoxPort::install(nullptr);
    ShellPort::install(nullptr);
    ProcessesPort::install(nullptr);
    DynamicLibrariesPort::install(nullptr);
    TaskSchedulerPort::install(nullptr);
    ServiceControlPort::install(nullptr);
}

}  // namespace qmx
