#pragma once
#include <cstdint>
#include <string>

// Sets a registry value of the machine and reports it on standard output, or says on standard
// error why nothing was changed; the exit code.
int setRegistryValue(std::uint32_t hive, const std::u16string& path, const std::u16string& name, std::uint32_t type,
                     const std::string& bytes);

// A registry value as a person reads it: strings as text, numbers in decimal, anything else in hex bytes.
std::u16string registryValueText(std::uint32_t type, const std::string& bytes);
