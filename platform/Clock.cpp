/*
 * Makes SystemClock the default Clock adapter, which answers the system clock in whole seconds.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <memory>

QMX4_DEFINE_PORT(qmx::Clock, Clock)

namespace qmx {

std::unique_ptr<Clock> Clock::makeDefault() { return std::make_unique<SystemClock>(); }

std::int64_t SystemClock::currentTime() {
    using namespace std::chrono;
    // duration_cast truncates, so 1.9 seconds past a second gives that second.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace qmx
