#pragma once
// Clock port: the current time, the milliseconds since start-up and sleeping, so that code which
// depends on them can be tested at any moment and without waiting.
#include <cstdint>

#include "platform/ports/Port.h"
#include "platform/ports/SystemTime.h"

namespace qmx {

class QMX4_EXPORT Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 00:00 UTC (what _time64 answers).
    virtual std::int64_t currentTime() = 0;
    // The calendar time now in the machine's time zone (what GetLocalTime answers).
    virtual SYSTEMTIME localTime() = 0;
    // Milliseconds since an arbitrary start, wrapping at 2^32 (what GetTickCount answers).
    virtual std::uint32_t tickCount() = 0;
    // Suspends the calling thread for `milliseconds` (Sleep).
    virtual void sleep(std::uint32_t milliseconds) = 0;
};

using ClockPort = PortSlot<Clock>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Clock)
