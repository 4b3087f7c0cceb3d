#pragma once
#include "platform/ports/Clock.h"

namespace qmx {

// The system's real-time clock; ticks from the monotonic clock.
class QMX4_EXPORT SystemClock : public Clock {
public:
    std::int64_t currentTime() override;
    SYSTEMTIME localTime() override;
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
};

}  // namespace qmx
