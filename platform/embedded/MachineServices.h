#pragma once
// The embedded machine's services: the task scheduler's service "Schedule" and its state, kept in
// MACHINE/Windows/Services/Schedule.txt (state, check point, wait hint). Without a record the
// service runs, as it does on a new machine.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ports/ServiceAdmin.h"
#include "platform/ports/ServiceControl.h"

namespace qmx {

struct ServiceState {
    std::uint32_t state = SERVICE_RUNNING;
    std::uint32_t checkPoint = 0;
    std::uint32_t waitHint = 0;  // milliseconds
};

// None when the machine has no service of that name (names compare without regard to case).
QMX4_EXPORT std::optional<ServiceState> readServiceState(wstring_view service);
QMX4_EXPORT bool writeServiceState(wstring_view service, const ServiceState& state);

class QMX4_EXPORT MachineServices : public ServiceControl, public ServiceAdmin {
public:
    std::unique_ptr<ServiceManagerHandle> openManager(std::uint32_t access) override;
    bool setServiceState(wstring_view service, std::uint32_t state, std::uint32_t waitHint) override;
};

}  // namespace qmx
