#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/ports/Diagnostics.h"
#include "platform/ports/Files.h"
#include "platform/embedded/Machine.h"
#include "platform/posix/LockFile.h"
#include "platform/posix/PosixFiles.h"
#include "platform/embedded/RegFile.h"
#include "platform/embedded/MachineRegistry.h"

namespace qmx {

namespace fs = std::filesystem;

namespace {

// The hive as it is on disk now; a missing file is an empty hive, one that is there but cannot be
// read is none. With `report`, lines that cannot be read are named on standard error, so that a
// person can mend the file (once per look-up: opening a key stays quiet, reading its value tells).
std::optional<RegFile> load(RegistryHive hive, bool report = true) {
    fs::path file = MachineRegistry::filePath(hive);
    std::error_code ec;
    if (!fs::exists(file, ec) && !ec) return RegFile{};
    std::optional<std::string> text = posix::readRegularFile(file);
    if (!text) {
        if (report) diagErr("registry: %s cannot be read\n", file.string());
        return std::nullopt;
    }
    RegFile reg = RegFile::parse(*text, hive);
    if (report)
        for (int line : reg.badLines) diagErr("registry: %s, line %i cannot be read; it is ignored\n", file.string(), line);
    return reg;
}


}  // namespace

fs::path MachineRegistry::filePath(RegistryHive hive) {
    switch (hive) {
    case HKEY_CURRENT_USER: return Machine::root() / "Users" / Machine::userName() / "registry.reg";
    case HKEY_LOCAL_MACHINE: return Machine::root() / "Windows" / "registry.reg";
    default: return {};
    }
}

std::int32_t MachineRegistry::openKey(RegistryHive hive, wstring_view path, RegistryKey& key) {
    std::optional<RegFile> reg = hiveName(hive).empty() ? std::nullopt : load(hive, false);
    if (!reg || !reg->keyExists(path)) return ERROR_FILE_NOT_FOUND;
    key = {hive, wstring(path)};
    return ERROR_SUCCESS;
}

std::int32_t MachineRegistry::queryValue(const RegistryKey& key, wstring_view name, std::uint32_t* type,
                                         std::uint8_t* data, std::uint32_t* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    std::optional<RegFile> reg = load(key.hive);
    const RegKeyEntry* entry = reg ? reg->findKey(key.path) : nullptr;
    if (!entry) return ERROR_FILE_NOT_FOUND;
    for (const RegValue& v : entry->values) {
        if (!sameRegistryName(v.name, name)) continue;
        if (type) *type = v.type;
        if (!size) return ERROR_SUCCESS;
        const auto needed = static_cast<std::uint32_t>(v.bytes.size());
        const bool fits = needed <= *size;
        if (data && fits) std::copy(v.bytes.begin(), v.bytes.end(), data);
        *size = needed;
        return data && !fits ? ERROR_MORE_DATA : ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

std::int32_t MachineRegistry::setValue(RegistryHive hive, wstring_view path, wstring_view name, std::uint32_t type,
                                       const std::string& bytes) {
    if (hiveName(hive).empty()) return ERROR_INVALID_PARAMETER;
    fs::path file = filePath(hive);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // One change at a time: two programs setting values at once must not lose either.
    posix::LockFile lock(fs::path(file.string() + ".lock"));
    if (!lock.held()) return ERROR_WRITE_FAULT;
    std::optional<RegFile> reg = load(hive);
    if (!reg) return ERROR_ACCESS_DENIED;
    if (!reg->badLines.empty()) return ERROR_INVALID_DATA;
    reg->setValue(path, name, type, bytes);
    // What the file cannot hold (a line break in a name, say) is refused rather than written in a
    // form that would not read back.
    std::string text = reg->format(hive);
    RegFile check = RegFile::parse(text, hive);
    RegKeyEntry* key = check.findKey(path);
    auto same = [&](const RegValue& v) { return sameRegistryName(v.name, name) && v.type == type && v.bytes == bytes; };
    if (!check.badLines.empty() || !key || std::none_of(key->values.begin(), key->values.end(), same))
        return ERROR_INVALID_PARAMETER;
    bool written = FilesPort::current().writeFileAtomic(fromUtf8(file.string()), text);
    return written ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

}  // namespace qmx
