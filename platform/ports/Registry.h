#pragma once
// Registry port: reading values of the Windows-style registry, in its own terms. Keys are paths with
// "\" separators below a hive, values have a name, a type and bytes; names compare without regard
// to letter case. Results are the Windows error codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

using RegistryHive = std::uint32_t;
constexpr RegistryHive HKEY_CURRENT_USER = 0x80000001;
constexpr RegistryHive HKEY_LOCAL_MACHINE = 0x80000002;

// Value types.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_MULTI_SZ = 7;
constexpr std::uint32_t REG_QWORD = 11;

// Results.
constexpr std::int32_t ERROR_SUCCESS = 0;
constexpr std::int32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::int32_t ERROR_ACCESS_DENIED = 5;
constexpr std::int32_t ERROR_INVALID_DATA = 13;
constexpr std::int32_t ERROR_WRITE_FAULT = 29;
constexpr std::int32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::int32_t ERROR_MORE_DATA = 234;

// A key opened for reading.
struct RegistryKey {
    RegistryHive hive = 0;
    wstring path;
};

class QMX4_EXPORT Registry {
public:
    virtual ~Registry() = default;
    // Opens an existing key for reading (RegOpenKeyEx with KEY_READ): ERROR_SUCCESS and `key`, or
    // ERROR_FILE_NOT_FOUND. Nothing is ever created.
    virtual std::int32_t openKey(RegistryHive hive, wstring_view path, RegistryKey& key) = 0;
    // Reads value `name` ("" is the key's default value) of an open key (RegQueryValueEx). On entry
    // *size is the byte size of the caller's buffer. ERROR_SUCCESS: *type, the bytes and *size are
    // set (with no buffer only *type and *size); ERROR_MORE_DATA: the value does not fit, *size is
    // what it needs; ERROR_FILE_NOT_FOUND: no such value.
    virtual std::int32_t queryValue(const RegistryKey& key, wstring_view name, std::uint32_t* type, std::uint8_t* data,
                                    std::uint32_t* size) = 0;
};

using RegistryPort = PortSlot<Registry>;

// The bytes of values as the registry stores them: a REG_SZ is UTF-16LE with its terminating zero,
// a REG_DWORD four bytes, least significant first.
QMX4_EXPORT std::string registryStringBytes(wstring_view text);
QMX4_EXPORT std::string registryDwordBytes(std::uint32_t value);
// Read back: the text up to the first zero (an odd last byte is ignored); the number of the first
// four bytes (missing bytes count as zero).
QMX4_EXPORT wstring registryStringOf(std::string_view bytes);
QMX4_EXPORT std::uint32_t registryDwordOf(std::string_view bytes);

// "HKEY_CURRENT_USER" and "HKEY_LOCAL_MACHINE"; empty for any other hive.
QMX4_EXPORT wstring hiveName(RegistryHive hive);

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Registry)
