/*
 * Turns the raw bytes of registry values into readable text, and writes values through the
 * registry admin port. Each error code of the write becomes its own message and exit code. After a
 * write, the stored value is shown with registryValueText.
 */
#include "RegistryValue.h"

#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Registry.h"
#include "platform/ports/RegistryAdmin.h"

std::u16string registryValueText(std::uint32_t type, const std::string& bytes) {
    if (type == qmx::REG_SZ || type == qmx::REG_EXPAND_SZ) return qmx::registryStringOf(bytes);
    // A DWORD shows as a number only when it holds exactly 4 bytes; a type 3 value with bytes 0a
    // ff falls through to "(type 3) 0a ff".
    if (type == qmx::REG_DWORD && bytes.size() == 4) return qmx::wformat(u"%lu (dword)", qmx::registryDwordOf(bytes));
    std::u16string hex = qmx::wformat(u"(type %lu)", type);
    // The cast to unsigned char keeps bytes above 0x7F from printing sign-extended.
    for (char b : bytes) hex += qmx::wformat(u" %02x", static_cast<unsigned char>(b));
    return hex;
}

int setRegistryValue(std::uint32_t hive, const std::u16string& path, const std::u16string& name, std::uint32_t type,
                     const std::string& bytes) {
    qmx::RegistryAdmin& registry = qmx::RegistryAdminPort::current();
    // The file is named before the write, so that every message can name it, the failing ones
    // included.
    const std::string file = registry.hiveFile(hive);
    switch (registry.setValue(hive, path, name, type, bytes)) {
    case qmx::ERROR_SUCCESS:
        qmx::printOut(u"%ws\\%ws: \"%ws\" = %ws\n  (in %s)\n", qmx::hiveName(hive), path, name, registryValueText(type, bytes), file);
        return 0;
    case qmx::ERROR_INVALID_DATA:
        qmx::printErr("qmx4: %s holds lines that cannot be read (qmx4 -v names them); mend them first, nothing was changed\n", file);
        return 1;
    case qmx::ERROR_ACCESS_DENIED:
        qmx::printErr("qmx4: %s cannot be read, so it is not rewritten; nothing was changed\n", file);
        return 1;
    case qmx::ERROR_INVALID_PARAMETER:
        qmx::printErr("qmx4: the registry file cannot hold that key, name or value (a line break?); nothing was changed\n");
        return 1;
    default: qmx::printErr("qmx4: cannot write %s\n", file); return 1;
    }
}
