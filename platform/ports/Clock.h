#pragma once
// Clock port: the current time, so that code which depends on it can be tested at any moment.
#include <cstdint>

#include "platform/ports/Port.h"

namespace qmx {

class QMX4_EXPORT Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 00:00 UTC (what _time64 answers).
    virtual std::int64_t currentTime() = 0;
};

using ClockPort = PortSlot<Clock>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Clock)
