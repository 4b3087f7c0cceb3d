/*
 * Builds and reads back the raw bytes of REG_SZ and REG_DWORD values, and names the two known
 * hives. Writers produce the stored form; readers reverse it and tolerate short, odd or
 * unterminated input.
 */
#include "platform/ports/Registry.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Registry, Registry)

namespace qmx {

std::string registryStringBytes(wstring_view text) {
    std::string bytes;
    // Each UTF-16 unit goes low byte first, so u"A" gives 41 00.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    // Adds the two-byte zero terminator, so u"A" ends as 41 00 00 00.
    return bytes + std::string(2, '\0');
}

std::string registryDwordBytes(std::uint32_t value) {
    std::string bytes;
    // Least significant byte first: 0x01020304 gives 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

wstring registryStringOf(std::string_view bytes) {
    wstring text;
    // Stopping at i + 1 < size drops an odd trailing byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
        // The first zero unit ends the text, so anything after it is never read.
        if (c == 0) break;
        text += c;
    }
    return text;
}

std::uint32_t registryDwordOf(std::string_view bytes) {
    std::uint32_t value = 0;
    // Bytes past the fourth are ignored; missing ones leave high bytes zero, so a single 2A byte
    // gives 42.
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

wstring hiveName(RegistryHive hive) {
    switch (hive) {
    case HKEY_CURRENT_USER: return u"HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return u"HKEY_LOCAL_MACHINE";
    default: return {};
    }
}

}  // namespace qmx
