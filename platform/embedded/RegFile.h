#pragma once
// The text form of one registry hive in the embedded machine: an exported .reg file.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\SOFTWARE\ZOVAVeze]
//   "Installer Language"="1031"
//   "Count"=dword:0000040f
//   "Blob"=hex:01,02,ff
//   "Paths"=hex(7):41,00,00,00,00,00
//   @="the key's default value"
//
// Strings escape "\" and the quote with a backslash; hex data may go on over lines that end in
// ",\". Lines starting with ";" are comments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ports/Registry.h"

namespace qmx {

struct RegValue {
    wstring name;  // empty: the key's default value ("@")
    std::uint32_t type = REG_NONE;
    std::string bytes;
};

struct RegKeyEntry {
    wstring path;  // below the hive, "\" separators
    std::vector<RegValue> values;
};

class RegFile {
public:
    // Reads the text of the file that holds `hive`. Lines that cannot be read are skipped and
    // their numbers kept in `badLines`.
    static RegFile parse(std::string_view text, RegistryHive hive);
    // The text of the file, in the same form.
    std::string format(RegistryHive hive) const;

    // The key with exactly this path (letter case aside), or null.
    RegKeyEntry* findKey(wstring_view path);
    // Whether the key exists: it has an entry, or a key below it has one (the hive itself always does).
    bool keyExists(wstring_view path) const;
    // Sets a value, adding the key and the value when they are missing.
    void setValue(wstring_view path, wstring_view name, std::uint32_t type, const std::string& bytes);

    // In file order. Read only: keys and values are added through setValue, which keeps the
    // indexes below, so that a hive of many keys is read and searched in linear time.
    std::vector<RegKeyEntry> keys;
    std::vector<int> badLines;

private:
    struct ValueName {
        std::size_t key;
        wstring name;  // case-folded
        bool operator==(const ValueName&) const = default;
    };
    struct ValueNameHash {
        std::size_t operator()(const ValueName& v) const noexcept;
    };

    // The position of the key's entry, added at the end when it is missing.
    std::size_t keyAt(wstring_view path);
    void setValueAt(std::size_t key, wstring_view name, std::uint32_t type, const std::string& bytes);

    // A key's values are searched one by one until it has this many, then through valueIndex_.
    static constexpr std::size_t valuesIndexedFrom = 8;
    std::unordered_map<wstring, std::size_t> keyIndex_;                     // case-folded path -> keys[]
    std::unordered_map<ValueName, std::size_t, ValueNameHash> valueIndex_;  // -> that key's values[]
};

// Registry names compare without regard to letter case.
bool sameRegistryName(wstring_view a, wstring_view b);

}  // namespace qmx
