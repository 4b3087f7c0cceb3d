#pragma once
#include <cstdint>
#include <vector>

#include "platform/ports/Clock.h"

namespace qmx {

// For tests: a clock that shows `now` until it is set again, or until a sleep moves it (and the
// tick count) on by the time slept without waiting; installed for its lifetime.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::int64_t start) : now(start), scope_(*this) {}
    std::int64_t currentTime() override { return now; }
    // The machine's zone is `utcOffset` seconds ahead of UTC.
    SYSTEMTIME localTime() override { return systemTimeOf(now + utcOffset); }
    std::uint32_t tickCount() override { return ticks; }
    void sleep(std::uint32_t milliseconds) override {
        slept.push_back(milliseconds);
        ticks += milliseconds;
        pendingMs_ += milliseconds;
        now += pendingMs_ / 1000;
        pendingMs_ %= 1000;
    }

    std::int64_t now;
    std::int64_t utcOffset = 0;
    std::uint32_t ticks = 0;
    std::vector<std::uint32_t> slept;  // every sleep, in order

private:
    std::uint32_t pendingMs_ = 0;
    ScopedAdapter<Clock> scope_;
};

}  // namespace qmx
