#pragma once
// The printer's standard TCP/IP port: its registry key, where the port's settings are kept, and the
// host it names.
#include <string>

#include "platform/ports/Registry.h"
#include "platform/ports/Spooler.h"

// The printer's level-2 information from the spooler; false when the printer is unknown.
bool printerInfoOf(const std::u16string& printerName, qmx::PrinterInfo2& info);

// Opens (never creates) "SYSTEM\ControlSet001\Control\Print\Monitors\Standard TCP/IP Port\Ports\PORT"
// below HKEY_LOCAL_MACHINE for the printer's port; false when its port is of another kind.
bool openPortKey(const qmx::PrinterInfo2& printer, qmx::RegistryKey& key);

// The printer's host: the one the spooler knows from the port itself (CUPS: the device URI), else
// the "HostName" value of the port's key (none without one); empty when it has none of at most 129
// characters.
std::u16string hostOf(const qmx::PrinterInfo2& printer, const qmx::RegistryKey* portKey);
