/*
 * Keeps the machine's registry hives as registry.reg text files under the machine folder and
 * answers reads and writes from them. Each call loads the hive afresh through load, so nothing is
 * cached between calls and writes by other processes are seen at once. openKey only checks that
 * the key exists and keeps its hive and path; queryValue finds the key again, and setValue
 * rewrites the whole file through writeFileAtomic.
 */
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Machine.h"
#include "platform/RegFile.h"
#include "platform/Registry.h"

QMX4_DEFINE_PORT(qmx::Registry, Registry)

namespace qmx {

namespace fs = std::filesystem;

std::unique_ptr<Registry> Registry::makeDefault() { return std::make_unique<MachineRegistry>(); }

wstring hiveName(RegistryHive hive) {
    switch (hive) {
    case HKEY_CURRENT_USER: return u"HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return u"HKEY_LOCAL_MACHINE";
    default: return {};
    }
}

namespace {

// The hive as it is on disk now; a missing file is an empty hive. Lines that cannot be read are
// named on standard error, so that a person can mend the file.
RegFile load(RegistryHive hive) {
    fs::path file = MachineRegistry::filePath(hive);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RegFile reg = RegFile::parse(text, hive);
    for (int line : reg.badLines) printErr("registry: %s, line %i cannot be read; it is ignored\n", file.string(), line);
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
    // An unknown hive has no name and is answered like a missing key.
    if (hiveName(hive).empty() || !load(hive).keyExists(path)) return ERROR_FILE_NOT_FOUND;
    key = {hive, wstring(path)};
    return ERROR_SUCCESS;
}

std::int32_t MachineRegistry::queryValue(const RegistryKey& key, wstring_view name, std::uint32_t* type,
                                         std::uint8_t* data, std::uint32_t* size) {
    // A buffer without a size to check it against is refused.
    if (data && !size) return ERROR_INVALID_PARAMETER;
    RegFile reg = load(key.hive);
    const RegKeyEntry* entry = reg.findKey(key.path);
    if (!entry) return ERROR_FILE_NOT_FOUND;
    for (const RegValue& v : entry->values) {
        if (!sameRegistryName(v.name, name)) continue;
        if (type) *type = v.type;
        // With no size pointer, only the type is answered.
        if (!size) return ERROR_SUCCESS;
        const auto needed = static_cast<std::uint32_t>(v.bytes.size());
        const bool fits = needed <= *size;
        if (data && fits) std::copy(v.bytes.begin(), v.bytes.end(), data);
        *size = needed;
        // With data null this is a size query and succeeds; a buffer too small gets
        // ERROR_MORE_DATA with nothing copied. For example, 8 bytes against *size 4 sets *size to
        // 8.
        return data && !fits ? ERROR_MORE_DATA : ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

std::int32_t MachineRegistry::setValue(RegistryHive hive, wstring_view path, wstring_view name, std::uint32_t type,
                                       const std::string& bytes) {
    if (hiveName(hive).empty()) return ERROR_INVALID_PARAMETER;
    RegFile reg = load(hive);
    // Refused while any line is unreadable, so the file a person must mend is left as it is.
    if (!reg.badLines.empty()) return ERROR_INVALID_DATA;
    reg.setValue(path, name, type, bytes);
    fs::path file = filePath(hive);
    std::error_code ec;
    // The user's folder may not exist yet; errors here are ignored, and only the write's result is
    // answered.
    fs::create_directories(file.parent_path(), ec);
    bool written = FilesPort::current().writeFileAtomic(fromUtf8(file.string()), reg.format(hive));
    return written ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

}  // namespace qmx
