#pragma once
#include <filesystem>
#include <string>

#include "platform/ports/Registry.h"

namespace qmx {

// The registry of the embedded machine: one readable text file per hive, in the form of an exported
// .reg file (UTF-8). HKEY_LOCAL_MACHINE is MACHINE/Windows/registry.reg, HKEY_CURRENT_USER is
// MACHINE/Users/USER/registry.reg.
class QMX4_EXPORT MachineRegistry : public Registry {
public:
    std::int32_t openKey(RegistryHive hive, wstring_view path, RegistryKey& key) override;
    std::int32_t queryValue(const RegistryKey& key, wstring_view name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t* size) override;

    // Sets a value, creating its key and the file (what `qmx4 registry set` does). ERROR_ACCESS_DENIED
    // when the file is there but cannot be read and ERROR_INVALID_DATA when it holds lines that
    // cannot be read (either way its values would be lost), ERROR_INVALID_PARAMETER for what the file
    // cannot hold (a line break in a name), ERROR_WRITE_FAULT when the file cannot be written.
    std::int32_t setValue(RegistryHive hive, wstring_view path, wstring_view name, std::uint32_t type,
                          const std::string& bytes);
    // The file that holds a hive.
    static std::filesystem::path filePath(RegistryHive hive);
};

}  // namespace qmx
