#pragma once
// The registry key of a printer's standard TCP/IP port, where the port's settings are kept.
#include <string>

#include "platform/ports/Registry.h"

// Opens (never creates) "SYSTEM\ControlSet001\Control\Print\Monitors\Standard TCP/IP Port\Ports\PORT"
// below HKEY_LOCAL_MACHINE for the port the spooler gives for the printer; false when the printer
// is unknown or its port is of another kind.
bool openPrinterPortKey(const std::u16string& printerName, qmx::RegistryKey& key);
