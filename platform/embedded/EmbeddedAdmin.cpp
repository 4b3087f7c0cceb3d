/*
 * Each call uses a fresh MachineRegistry: setValue's result is passed back unchanged, and filePath
 * gives the hive's file as a string.
 */
#include "platform/embedded/EmbeddedAdmin.h"

#include "platform/embedded/MachineRegistry.h"

namespace qmx {

std::int32_t EmbeddedAdmin::setRegistryValue(std::uint32_t hive, wstring_view path, wstring_view name,
                                             std::uint32_t type, const std::string& bytes) {
    return MachineRegistry().setValue(hive, path, name, type, bytes);
}

std::string EmbeddedAdmin::registryFile(std::uint32_t hive) { return MachineRegistry::filePath(hive).string(); }

}  // namespace qmx
