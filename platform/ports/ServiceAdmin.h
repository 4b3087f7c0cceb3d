#pragma once
// Administration of the machine's services: putting one into a state, as `qmx4 service` does to
// try the maintenance programs against a stopped or pending scheduler. Only qmx4 uses it.
#include <cstdint>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

class QMX4_EXPORT ServiceAdmin {
public:
    virtual ~ServiceAdmin() = default;
    // Puts a service into a state (SERVICE_STOPPED, SERVICE_RUNNING, SERVICE_START_PENDING, ...)
    // with its wait hint in milliseconds; false when there is no such service or it cannot be written.
    virtual bool setServiceState(wstring_view service, std::uint32_t state, std::uint32_t waitHint) = 0;
};

using ServiceAdminPort = PortSlot<ServiceAdmin>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::ServiceAdmin)
