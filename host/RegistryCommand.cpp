// qmx4 registry get KEY NAME | set KEY NAME [--dword] VALUE: reads and edits the
// embedded machine's registry. KEY starts with its hive (HKEY_CURRENT_USER or HKCU,
// HKEY_LOCAL_MACHINE or HKLM) and uses "\" between its parts ("/" may be part of a key's name).
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "RegistryValue.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Registry.h"
#include "platform/ports/Text.h"

namespace {

// A parsed KEY: the hive, and the rest after the first backslash, which is empty for the hive's
// root.
struct KeyName {
    qmx::RegistryHive hive = 0;
    std::u16string path;
};

// Matches the text before the first '\' exactly, case included: "HKLM\Software\X" gives
// HKEY_LOCAL_MACHINE with u"Software\X", "HKLM" alone gives an empty path, and "hklm\X" gives
// nullopt.
std::optional<KeyName> parseKey(const std::string& text) {
    const std::pair<const char*, qmx::RegistryHive> hives[] = {{"HKEY_CURRENT_USER", qmx::HKEY_CURRENT_USER},
                                                               {"HKCU", qmx::HKEY_CURRENT_USER},
                                                               {"HKEY_LOCAL_MACHINE", qmx::HKEY_LOCAL_MACHINE},
                                                               {"HKLM", qmx::HKEY_LOCAL_MACHINE}};
    std::size_t sep = text.find('\\');
    std::string hive = text.substr(0, sep);
    for (const auto& [name, value] : hives)
        if (hive == name) return KeyName{value, sep == std::string::npos ? u"" : qmx::fromUtf8(text.substr(sep + 1))};
    return std::nullopt;
}

// Prints one value as text with exit code 0, or exits with 1 when the key cannot be opened or the
// value cannot be read.
int get(const KeyName& key, const std::u16string& name) {
    qmx::Registry& registry = qmx::RegistryPort::current();
    qmx::RegistryKey open;
    std::uint32_t type = 0;
    std::string bytes(4096, '\0');  // enough for any value a person sets; a larger one is asked again
    std::uint32_t size = 0;
    bool found = registry.openKey(key.hive, key.path, open) == qmx::ERROR_SUCCESS;
    // The loop starts as if more data had been asked for, so it queries at least once. After
    // ERROR_MORE_DATA, size holds the length the query reported, and the buffer grows to it before
    // the next query. Any other result ends the loop, and every result but success clears found.
    for (std::int32_t r = qmx::ERROR_MORE_DATA; found && r == qmx::ERROR_MORE_DATA;) {
        if (size > bytes.size()) bytes.assign(size, '\0');
        size = static_cast<std::uint32_t>(bytes.size());
        r = registry.queryValue(open, name, &type, reinterpret_cast<std::uint8_t*>(bytes.data()), &size);
        found = r == qmx::ERROR_SUCCESS || r == qmx::ERROR_MORE_DATA;
    }
    if (!found) {
        qmx::printErr(u"qmx4: no value \"%ws\" in %ws\\%ws\n", name, qmx::hiveName(key.hive), key.path);
        return 1;
    }
    // Trims the buffer to the length the last query reported.
    bytes.resize(size);
    qmx::printOut(u"%ws\n", registryValueText(type, bytes));
    return 0;
}

// args[0] is get or set, args[1] the KEY and args[2] the NAME; a bad key exits with 2, and any
// other word count gives the usage error.
int run(const std::vector<std::string>& args) {
    if (args.size() < 3) return usageError("registry");
    std::optional<KeyName> key = parseKey(args[1]);
    if (!key) {
        qmx::printErr("qmx4: \"%s\" does not start with HKEY_CURRENT_USER, HKCU, HKEY_LOCAL_MACHINE or HKLM\n", args[1]);
        return 2;
    }
    const std::u16string name = qmx::fromUtf8(args[2]);
    if (args[0] == "get" && args.size() == 3) return get(*key, name);
    // Without --dword, VALUE is stored as a REG_SZ string.
    if (args[0] == "set" && args.size() == 4) return setRegistryValue(key->hive, key->path, name, qmx::REG_SZ, qmx::registryStringBytes(qmx::fromUtf8(args[3])));
    if (args[0] == "set" && args.size() == 5 && args[3] == "--dword") {  // a number, stored as REG_DWORD
        std::optional<std::uint32_t> n = qmx::parseNumber(args[4]);  // the whole text, nothing around it
        if (!n) {
            qmx::printErr("qmx4: \"%s\" is not a whole number from 0 to 4294967295 (decimal, or hexadecimal after 0x)\n", args[4]);
            return 2;
        }
        return setRegistryValue(key->hive, key->path, name, qmx::REG_DWORD, qmx::registryDwordBytes(*n));
    }
    return usageError("registry");
}

RegisterCommand reg({"registry", "get KEY NAME | set KEY NAME [--dword] VALUE",
                     "read or change a value of the machine's registry", run});

}  // namespace
