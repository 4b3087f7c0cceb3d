/*
 * Installs each member adapter into its port for this object's lifetime and installs null into
 * each of those ports on destruction. The registry serves both the registry and registry-admin
 * ports, and the services serve both service ports. The ports hold the members' addresses, so
 * setDiagnostics reaches the installed adapter by assignment.
 */
#include "platform/embedded/EmbeddedMachine.h"

namespace qmx {

// diagnostics_ is built from the mode before its address is installed.
EmbeddedMachine::EmbeddedMachine(StdioDiagnostics::Mode diagnostics) : diagnostics_(diagnostics) {
    ConsolePort::install(&console_);
    DiagnosticsPort::install(&diagnostics_);
    FilesPort::install(&files_);
    RegistryPort::install(&registry_);
    RegistryAdminPort::install(&registry_);
    SpoolerPort::install(&spooler_);
    SpoolerAdminPort::install(&spoolerAdmin_);
    LocalePort::install(&locale_);
    ClockPort::install(&clock_);
    MessageBoxPort::install(&boxes_);
    ShellPort::install(&shell_);
    ProcessesPort::install(&processes_);
    DynamicLibrariesPort::install(&libraries_);
    TaskSchedulerPort::install(&tasks_);
    ServiceControlPort::install(&services_);
    ServiceAdminPort::install(&services_);
}

// Installs null rather than restoring earlier adapters. This runs before the members are
// destroyed, so no port points at a dead adapter.
EmbeddedMachine::~EmbeddedMachine() {
    ConsolePort::install(nullptr);
    DiagnosticsPort::install(nullptr);
    FilesPort::install(nullptr);
    RegistryPort::install(nullptr);
    RegistryAdminPort::install(nullptr);
    SpoolerPort::install(nullptr);
    SpoolerAdminPort::install(nullptr);
    LocalePort::install(nullptr);
    ClockPort::install(nullptr);
    MessageBoxPort::install(nullptr);
    ShellPort::install(nullptr);
    ProcessesPort::install(nullptr);
    DynamicLibrariesPort::install(nullptr);
    TaskSchedulerPort::install(nullptr);
    ServiceControlPort::install(nullptr);
    ServiceAdminPort::install(nullptr);
}

}  // namespace qmx
