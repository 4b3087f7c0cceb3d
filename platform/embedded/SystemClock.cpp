/*
 * Gives wall-clock seconds and local calendar time, a millisecond tick from the steady clock, and
 * a blocking sleep.
 */
#include "platform/embedded/SystemClock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace qmx {

std::int64_t SystemClock::currentTime() {
    using namespace std::chrono;
    // Whole seconds since the epoch, with the fraction truncated.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

SYSTEMTIME SystemClock::localTime() {
    time_t now = static_cast<time_t>(currentTime());
    tm local{};
    if (!localtime_r(&now, &local)) return systemTimeOf(now);  // no zone to be had: UTC
    SYSTEMTIME t;
    // tm counts years from 1900 and months from 0, so tm_mon 0 becomes wMonth 1.
    t.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
    t.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
    t.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    t.wDay = static_cast<std::uint16_t>(local.tm_mday);
    t.wHour = static_cast<std::uint16_t>(local.tm_hour);
    t.wMinute = static_cast<std::uint16_t>(local.tm_min);
    t.wSecond = static_cast<std::uint16_t>(local.tm_sec);
    return t;
}

std::uint32_t SystemClock::tickCount() {
    using namespace std::chrono;
    // Truncated to 32 bits, it wraps about every 49.7 days. It is not moved when the wall clock is
    // set.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace qmx
