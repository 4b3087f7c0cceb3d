/*
 * Turns a count of seconds since 1970 into the platform's SYSTEMTIME fields through C++20 chrono,
 * splitting the moment into a calendar day and a time of day.
 */
#include "platform/ports/SystemTime.h"

#include <chrono>

namespace qmx {

SYSTEMTIME systemTimeOf(std::int64_t seconds) {
    using namespace std::chrono;
    sys_seconds at{std::chrono::seconds(seconds)};
    // Rounding down rather than toward zero keeps the time of day non-negative before 1970: -1
    // second gives 1969-12-31 and 23:59:59.
    sys_days day = floor<days>(at);
    year_month_day date(day);
    hh_mm_ss<std::chrono::seconds> time(at - day);
    // wMilliseconds keeps its default 0, since the input holds whole seconds.
    SYSTEMTIME t;
    t.wYear = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    t.wMonth = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    t.wDay = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    t.wDayOfWeek = static_cast<std::uint16_t>(weekday(day).c_encoding());
    t.wHour = static_cast<std::uint16_t>(time.hours().count());
    t.wMinute = static_cast<std::uint16_t>(time.minutes().count());
    t.wSecond = static_cast<std::uint16_t>(time.seconds().count());
    return t;
}

}  // namespace qmx
