#pragma once
#include <cstdint>
#include <string>

#include "platform/ports/MachineAdmin.h"

// The administration of the machine's own printers and registry; null, after saying so, on a
// machine whose printers belong to the system.
qmx::MachineAdmin* machineAdmin();

// Sets a registry value of the machine and reports it on standard output, or says on standard
// error why nothing was changed; the exit code.
int setRegistryValue(std::uint32_t hive, const std::u16string& path, const std::u16string& name, std::uint32_t type,
                     const std::string& bytes);

// A registry value as a person reads it: strings as text, numbers in decimal, anything else in hex bytes.
std::u16string registryValueText(std::uint32_t type, const std::string& bytes);
