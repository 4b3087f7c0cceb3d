#include "platform/embedded/TriggerTimes.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/ports/Format.h"

namespace qmx {

namespace {

using namespace std::chrono;

constexpr LocalMinutes minutesPerDay = 24 * 60;

LocalMinutes dayNumber(int year, unsigned month, unsigned day) {
    return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)))
        .time_since_epoch()
        .count();
}

bool validDate(int year, unsigned month, unsigned day) {
    return year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)).ok();
}

// 0 Sunday to 6 Saturday.
unsigned weekdayOf(LocalMinutes day) { return weekday(sys_days(days(day))).c_encoding(); }

// The days after which a time trigger's pattern repeats (a once trigger: the one day); 0 for the
// kinds that never fire here.
LocalMinutes repeatDays(const TASK_TRIGGER& trigger) {
    switch (trigger.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE: return 1;
    case TASK_TIME_TRIGGER_DAILY: return std::max<LocalMinutes>(trigger.Type.Daily.DaysInterval, 1);
    case TASK_TIME_TRIGGER_WEEKLY: return 7 * std::max<LocalMinutes>(trigger.Type.Weekly.WeeksInterval, 1);
    default: return 0;
    }
}

}  // namespace

LocalMinutes localMinutes(int year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
    return dayNumber(year, month, day) * minutesPerDay + hour * 60 + minute;
}

std::optional<LocalMinutes> parseLocalMinutes(std::string_view text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    std::string copy(text);
    if (text.size() != 16 ||
        std::sscanf(copy.c_str(), "%4d-%2u-%2u %2u:%2u%c", &year, &month, &day, &hour, &minute, &tail) != 5)
        return std::nullopt;
    if (copy[4] != '-' || copy[7] != '-' || copy[10] != ' ' || copy[13] != ':') return std::nullopt;
    if (!validDate(year, month, day) || hour > 23 || minute > 59) return std::nullopt;
    return localMinutes(year, month, day, hour, minute);
}

std::string localMinutesText(LocalMinutes minutes) {
    LocalMinutes day = minutes >= 0 ? minutes / minutesPerDay : (minutes - minutesPerDay + 1) / minutesPerDay;
    LocalMinutes inDay = minutes - day * minutesPerDay;
    year_month_day date{sys_days(days(day))};
    return nformat("%04i-%02u-%02u %02u:%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                   static_cast<unsigned>(date.day()), static_cast<unsigned>(inDay / 60), static_cast<unsigned>(inDay % 60));
}

LocalMinutes localMinutesAt(std::int64_t utcSeconds) {
    time_t t = static_cast<time_t>(utcSeconds);
    tm local{};
    if (!localtime_r(&t, &local)) return utcSeconds / 60;
    return localMinutes(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

std::optional<LocalMinutes> nextFiring(const TASK_TRIGGER& trigger, LocalMinutes after) {
    if (trigger.rgFlags & TASK_TRIGGER_FLAG_DISABLED) return std::nullopt;
    if (!validDate(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay) || trigger.wStartHour > 23 ||
        trigger.wStartMinute > 59)
        return std::nullopt;
    const LocalMinutes begin = dayNumber(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay);
    std::optional<LocalMinutes> end;
    if (trigger.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE) {
        if (!validDate(trigger.wEndYear, trigger.wEndMonth, trigger.wEndDay)) return std::nullopt;
        end = dayNumber(trigger.wEndYear, trigger.wEndMonth, trigger.wEndDay);
    }
    const LocalMinutes startOfDay = trigger.wStartHour * 60 + trigger.wStartMinute;

    // Whether the trigger fires on `day`; every pattern repeats within `period` days.
    const LocalMinutes period = repeatDays(trigger);
    if (period == 0) return std::nullopt;
    auto firesOn = [&](LocalMinutes day) {
        switch (trigger.TriggerType) {
        case TASK_TIME_TRIGGER_ONCE: return day == begin;
        case TASK_TIME_TRIGGER_DAILY: return (day - begin) % std::max<LocalMinutes>(trigger.Type.Daily.DaysInterval, 1) == 0;
        case TASK_TIME_TRIGGER_WEEKLY: {
            // Weeks count from the week (Sunday to Saturday) of the begin date.
            LocalMinutes week = (day - weekdayOf(day) - (begin - weekdayOf(begin))) / 7;
            return week % std::max<LocalMinutes>(trigger.Type.Weekly.WeeksInterval, 1) == 0 &&
                   (trigger.Type.Weekly.rgfDaysOfTheWeek >> weekdayOf(day) & 1) != 0;
        }
        default: return false;
        }
    };
    LocalMinutes afterDay = after >= 0 ? after / minutesPerDay : (after - minutesPerDay + 1) / minutesPerDay;
    LocalMinutes first = std::max(begin, afterDay);
    // Every pattern repeats within one period, so one period and a day decide.
    for (LocalMinutes day = first; day <= first + period; ++day) {
        if (end && day > *end) return std::nullopt;
        LocalMinutes at = day * minutesPerDay + startOfDay;
        if (at > after && firesOn(day)) return at;
    }
    return std::nullopt;
}

std::optional<LocalMinutes> lastFiring(const TASK_TRIGGER& trigger, LocalMinutes after, LocalMinutes upTo) {
    // A daily or weekly pattern repeats: its last firing up to upTo (or up to its end date) lies
    // within one period and a day before that, so the firings before are not walked through one
    // by one. A once trigger fires once whatever `after` is.
    if (trigger.TriggerType != TASK_TIME_TRIGGER_ONCE) {
        LocalMinutes limit = upTo;
        if ((trigger.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE) && validDate(trigger.wEndYear, trigger.wEndMonth, trigger.wEndDay))
            limit = std::min(limit, (dayNumber(trigger.wEndYear, trigger.wEndMonth, trigger.wEndDay) + 1) * minutesPerDay);
        after = std::max(after, limit - (repeatDays(trigger) + 1) * minutesPerDay);
    }
    std::optional<LocalMinutes> last;
    for (auto at = nextFiring(trigger, after); at && *at <= upTo; at = nextFiring(trigger, *at)) last = at;
    return last;
}

}  // namespace qmx
