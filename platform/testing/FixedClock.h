#pragma once
#include "platform/ports/Clock.h"

namespace qmx {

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
