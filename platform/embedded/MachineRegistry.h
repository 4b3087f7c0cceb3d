#pragma once
#include <filesystem>
#include <string>

#include "platform/ports/Registry.h"
#include "platform/ports/RegistryAdmin.h"

namespace qmx {

// The registry of the embedded machine: one readable text file per hive, in the form of an exported
// .reg file (UTF-8). HKEY_LOCAL_MACHINE is MACHINE/Windows/registry.reg, HKEY_CURRENT_USER is
// MACHINE/Users/USER/registry.reg.
class QMX4_EXPORT MachineRegistry : public Registry, public RegistryAdmin {
public:
    std::int32_t openKey(RegistryHive hive, wstring_view path, RegistryKey& key) override;
    std::int32_t queryValue(const RegistryKey& key, wstring_view name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t* size) override;

    // Sets a value, creating its key and the file.
    std::int32_t setValue(RegistryHive hive, wstring_view path, wstring_view name, std::uint32_t type,
                          const std::string& bytes) override;
    std::string hiveFile(RegistryHive hive) override { return filePath(hive).string(); }
    // The file that holds a hive.
    static std::filesystem::path filePath(RegistryHive hive);
};

}  // namespace qmx
