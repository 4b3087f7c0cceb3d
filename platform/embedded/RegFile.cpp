/*
 * Reads and writes the exported text form of one registry hive. parse() walks the text line by
 * line, joining continued hex lines and tracking the key of the last section header. Values go
 * through setValueAt, which updates `keys` and both case-folded indexes together. format() writes
 * the keys back in file order, turning each value into a quoted string, a dword or hex bytes.
 * Unreadable lines are skipped and their numbers kept in badLines.
 */
#include "platform/embedded/RegFile.h"

#include <algorithm>
#include <optional>

#include "platform/embedded/IcuServices.h"
#include "platform/ports/Format.h"

namespace qmx {

namespace {

constexpr std::string_view header = "Windows Registry Editor Version 5.00";

// Drops a trailing CR as well, so CRLF files read like LF ones.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted string at the start of `s` ("\\" and "\"" escaped); `s` is left after the closing quote.
std::optional<std::string> readQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            if (++i == s.size()) break;
            c = s[i];
            if (c != '\\' && c != '"') return std::nullopt;
        }
        out += c;
    }
    return std::nullopt;
}

std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

// "01,02,ff" (blanks allowed around the bytes; may be empty).
std::optional<std::string> readHexBytes(std::string_view s) {
    std::string bytes;
    s = trim(s);
    if (s.empty()) return bytes;
    while (true) {
        std::size_t comma = s.find(',');
        std::string_view b = trim(s.substr(0, comma));
        if (b.size() != 2 || hexDigit(b[0]) < 0 || hexDigit(b[1]) < 0) return std::nullopt;
        bytes += static_cast<char>(hexDigit(b[0]) * 16 + hexDigit(b[1]));
        if (comma == std::string_view::npos) return bytes;
        s.remove_prefix(comma + 1);
    }
}

std::optional<std::uint32_t> readHexNumber(std::string_view s) {
    // At most 8 hex digits, so the value always fits 32 bits. "dword:" with nothing after it fails
    // here.
    if (s.empty() || s.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        if (hexDigit(c) < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(hexDigit(c));
    }
    return v;
}

// The data after "=": a string, a dword or hex bytes with their type.
std::optional<RegValue> readData(std::string_view s) {
    RegValue v;
    if (!s.empty() && s.front() == '"') {
        auto text = readQuoted(s);
        // Anything but blanks after the closing quote makes the line unreadable.
        if (!text || !trim(s).empty()) return std::nullopt;
        v.type = REG_SZ;
        v.bytes = registryStringBytes(fromUtf8(*text));
        return v;
    }
    if (s.starts_with("dword:")) {
        auto n = readHexNumber(s.substr(6));
        if (!n) return std::nullopt;
        v.type = REG_DWORD;
        v.bytes = registryDwordBytes(*n);
        return v;
    }
    if (s.starts_with("hex:")) {
        v.type = REG_BINARY;
        s.remove_prefix(4);
    } else if (s.starts_with("hex(")) {
        // For "hex(7):41,00" the digits between "hex(" and "):" give type 7, and the bytes follow.
        std::size_t close = s.find("):");
        auto type = close == std::string_view::npos ? std::nullopt : readHexNumber(s.substr(4, close - 4));
        if (!type) return std::nullopt;
        v.type = *type;
        s.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = readHexBytes(s);
    if (!bytes) return std::nullopt;
    v.bytes = std::move(*bytes);
    return v;
}

std::string hexBytes(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ',';
        out += nformat("%02x", static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

// A REG_SZ value that holds one zero-terminated text is written as a string, anything else as hex.
std::optional<wstring> plainText(const RegValue& v) {
    if (v.type != REG_SZ) return std::nullopt;
    wstring text = registryStringOf(v.bytes);
    if (registryStringBytes(text) != v.bytes) return std::nullopt;
    return text;
}

std::string formatValue(const RegValue& v) {
    std::string line = v.name.empty() ? "@" : quote(toUtf8(v.name));
    line += '=';
    if (auto text = plainText(v)) return line + quote(toUtf8(*text));
    // A dword of any other length falls through to hex(4), keeping its bytes.
    if (v.type == REG_DWORD && v.bytes.size() == 4) return line + nformat("dword:%08x", registryDwordOf(v.bytes));
    line += v.type == REG_BINARY ? std::string("hex:") : nformat("hex(%x):", v.type);
    return line + hexBytes(v.bytes);
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Two names are the same registry name exactly when their folded forms are equal.
wstring folded(wstring_view name) { return foldCase(name); }

}  // namespace

bool sameRegistryName(wstring_view a, wstring_view b) { return a == b || folded(a) == folded(b); }

RegFile RegFile::parse(std::string_view text, RegistryHive hive) {
    RegFile file;
    const std::string hiveText = toUtf8(hiveName(hive));
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t current = none;  // the key of the last section
    int number = 0;
    // A byte-order mark is dropped before the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark left by an editor
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string line(trim(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A continued entry is reported by the number of its first line, while `number` still
        // counts each continuation line.
        const int lineNumber = ++number;
        // Hex data goes on over lines that end in ",\".
        while (line.ends_with(",\\") && !text.empty()) {
            line.pop_back();
            std::size_t next = text.find('\n');
            line += trim(text.substr(0, next));
            text.remove_prefix(next == std::string_view::npos ? text.size() : next + 1);
            ++number;
        }
        if (line.empty() || line.front() == ';' || line == header) continue;
        // Text that is not UTF-8 would come back changed from the next write: the line is not read.
        if (!isAscii(line) && toUtf8(fromUtf8(line)) != line) {
            file.badLines.push_back(lineNumber);
            continue;
        }

        // A header for another hive is a bad line. `current` is cleared first, so the values after
        // it are also bad until the next good header.
        if (line.front() == '[' && line.back() == ']') {
            std::string_view name = std::string_view(line).substr(1, line.size() - 2);
            current = none;
            // The hive's own name is the root key, with an empty path.
            if (name == hiveText) {
                name = {};
            } else if (name.starts_with(hiveText + "\\")) {
                name.remove_prefix(hiveText.size() + 1);
            } else {
                file.badLines.push_back(lineNumber);
                continue;
            }
            current = file.keyAt(fromUtf8(name));
            continue;
        }

        std::string_view rest(line);
        std::optional<std::string> name;
        if (rest.starts_with("@")) {
            name = "";
            rest.remove_prefix(1);
        } else {
            name = readQuoted(rest);
        }
        rest = trim(rest);
        std::optional<RegValue> value;
        // A value before any good section header, a malformed name, or a missing "=" leaves
        // `value` empty, so the line is recorded as bad.
        if (current != none && name && rest.starts_with("=")) value = readData(trim(rest.substr(1)));
        if (!value) {
            file.badLines.push_back(lineNumber);
            continue;
        }
        file.setValueAt(current, fromUtf8(*name), value->type, value->bytes);
    }
    return file;
}

std::string RegFile::format(RegistryHive hive) const {
    std::string out = std::string(header) + "\n";
    const std::string hiveText = toUtf8(hiveName(hive));
    for (const RegKeyEntry& key : keys) {
        // Each section is preceded by a blank line, and the root key is written as the bare hive
        // name.
        out += "\n[" + hiveText + (key.path.empty() ? "" : "\\" + toUtf8(key.path)) + "]\n";
        for (const RegValue& v : key.values) out += formatValue(v) + "\n";
    }
    return out;
}

std::size_t RegFile::ValueNameHash::operator()(const ValueName& v) const noexcept {
    // The key's position is multiplied so that the same name in different keys spreads to
    // different hashes.
    return std::hash<wstring>()(v.name) ^ (v.key * 0x9E3779B97F4A7C15ull);
}

RegKeyEntry* RegFile::findKey(wstring_view path) {
    auto found = keyIndex_.find(folded(path));
    return found == keyIndex_.end() ? nullptr : &keys[found->second];
}

// Asked once per look-up: a walk over the keys is fine here.
bool RegFile::keyExists(wstring_view path) const {
    if (path.empty()) return true;
    wstring key = folded(path);
    if (keyIndex_.contains(key)) return true;
    key += u'\\';
    // "soft" is folded and gets "\" appended, so it matches a child such as "software\x" only when
    // it is a whole path component.
    return std::any_of(keyIndex_.begin(), keyIndex_.end(), [&](const auto& entry) { return entry.first.starts_with(key); });
}

std::size_t RegFile::keyAt(wstring_view path) {
    // keys.size() is the position a new key will take. For an existing key the first spelling of
    // its path is kept.
    auto [at, added] = keyIndex_.try_emplace(folded(path), keys.size());
    if (added) keys.push_back(RegKeyEntry{wstring(path), {}});
    return at->second;
}

void RegFile::setValue(wstring_view path, wstring_view name, std::uint32_t type, const std::string& bytes) {
    setValueAt(keyAt(path), name, type, bytes);
}

void RegFile::setValueAt(std::size_t key, wstring_view name, std::uint32_t type, const std::string& bytes) {
    std::vector<RegValue>& values = keys[key].values;
    std::size_t at = values.size();
    // Below the threshold the key's values are not in valueIndex_, so they are searched one by
    // one.
    if (values.size() < valuesIndexedFrom) {
        at = static_cast<std::size_t>(std::find_if(values.begin(), values.end(), [&](const RegValue& v) {
                                          return sameRegistryName(v.name, name);
                                      }) - values.begin());
    } else if (auto found = valueIndex_.find(ValueName{key, folded(name)}); found != valueIndex_.end()) {
        at = found->second;
    }
    if (at < values.size()) {
        // Replacing a value keeps the spelling of the name it was first added with.
        values[at].type = type;
        values[at].bytes = bytes;
        return;
    }
    values.push_back({wstring(name), type, bytes});
    // From the threshold on every value of the key is in the index.
    if (values.size() == valuesIndexedFrom) {
        // On reaching the threshold, all earlier values are indexed at once, so lookups that use
        // the index find every one of them.
        for (std::size_t i = 0; i < values.size(); ++i) valueIndex_.emplace(ValueName{key, folded(values[i].name)}, i);
    } else if (values.size() > valuesIndexedFrom) {
        valueIndex_.emplace(ValueName{key, folded(name)}, values.size() - 1);
    }
}

}  // namespace qmx
