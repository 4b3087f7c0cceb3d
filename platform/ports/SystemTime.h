#pragma once
// Calendar times as the platform hands them out (SYSTEMTIME), made from the clock port's seconds.
#include <cstdint>

#include "platform/ports/Export.h"

namespace qmx {

struct SYSTEMTIME {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;      // 1 to 12
    std::uint16_t wDayOfWeek = 0;  // 0 Sunday to 6 Saturday
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// The UTC calendar time of `seconds` since 1970-01-01 00:00 UTC (what GetSystemTime answers for now).
QMX4_EXPORT SYSTEMTIME systemTimeOf(std::int64_t seconds);

}  // namespace qmx
