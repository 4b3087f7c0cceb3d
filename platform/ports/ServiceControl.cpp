/*
 * Defines the ServiceControl port and turns service state numbers into readable names.
 */
#include "platform/ports/ServiceControl.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::ServiceControl, ServiceControl)

namespace qmx {

std::string serviceStateName(std::uint32_t state) {
    static constexpr const char* names[] = {"", "stopped", "start pending", "stop pending", "running",
                                            "continue pending", "pause pending", "paused"};
    // States index names directly, leaving slot 0 unused; 9 gives "9".
    return state >= SERVICE_STOPPED && state <= SERVICE_PAUSED ? names[state] : std::to_string(state);
}

}  // namespace qmx
