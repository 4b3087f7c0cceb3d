#pragma once
// Administration of the machine's registry: setting values, as `qmx4 registry set` and
// `qmx4 tcpip-port` do. Only qmx4 uses it; the suite's classes only read (Registry.h).
#include <cstdint>
#include <string>

#include "platform/ports/Port.h"
#include "platform/ports/Registry.h"

namespace qmx {

class QMX4_EXPORT RegistryAdmin {
public:
    virtual ~RegistryAdmin() = default;
    // Sets a value, creating its key (RegSetValueEx). ERROR_SUCCESS, or ERROR_ACCESS_DENIED when the
    // hive's file is there but cannot be read, ERROR_INVALID_DATA when it holds lines that cannot be
    // read (either way its values would be lost), ERROR_INVALID_PARAMETER for what the file cannot
    // hold (a line break in a name), ERROR_WRITE_FAULT when it cannot be written.
    virtual std::int32_t setValue(RegistryHive hive, wstring_view path, wstring_view name, std::uint32_t type,
                                  const std::string& bytes) = 0;
    // Where a hive is kept (named in reports).
    virtual std::string hiveFile(RegistryHive hive) = 0;
};

using RegistryAdminPort = PortSlot<RegistryAdmin>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::RegistryAdmin)
