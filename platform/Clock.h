#pragma once
// Clock port: the current time, so that code which depends on it can be tested at any moment.
#include <cstdint>
#include <memory>

#include "platform/Port.h"

namespace qmx {

class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 00:00 UTC (what _time64 answers).
    virtual std::int64_t currentTime() = 0;

    static std::unique_ptr<Clock> makeDefault();
};

using ClockPort = PortSlot<Clock>;

// The system's real-time clock.
class SystemClock : public Clock {
public:
    std::int64_t currentTime() override;
};

// For tests: a clock that shows `now` until it is set again; installed for its lifetime.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::int64_t start) : now(start), scope_(*this) {}
    std::int64_t currentTime() override { return now; }

    std::int64_t now;

private:
    ScopedAdapter<Clock> scope_;
};

}  // namespace qmx
