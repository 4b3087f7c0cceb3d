#include "platform/embedded/SystemClock.h"

#include <chrono>

namespace qmx {

std::int64_t SystemClock::currentTime() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace qmx
