#pragma once
#include "platform/ports/Clock.h"

namespace qmx {

// The system's real-time clock.
class QMX4_EXPORT SystemClock : public Clock {
public:
    std::int64_t currentTime() override;
};

}  // namespace qmx
