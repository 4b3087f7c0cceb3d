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
    auto firingOn = [&](LocalMinutes day) { return day * minutesPerDay + startOfDay; };

    const LocalMinutes afterDay = after >= 0 ? after / minutesPerDay : (after - minutesPerDay + 1) / minutesPerDay;
    const LocalMinutes first = std::max(begin, afterDay);
    // The firing is found from the pattern itself, never by walking day by day: an interval may be
    // up to 65535 days or weeks.
    std::optional<LocalMinutes> found;
    switch (trigger.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        if (firingOn(begin) > after) found = firingOn(begin);
        break;
    case TASK_TIME_TRIGGER_DAILY: {
        const LocalMinutes interval = std::max<LocalMinutes>(trigger.Type.Daily.DaysInterval, 1);
        // The first day of the pattern from `first` on; the next one when its time has passed.
        LocalMinutes day = begin + (first - begin + interval - 1) / interval * interval;
        if (firingOn(day) <= after) day += interval;
        found = firingOn(day);
        break;
    }
    case TASK_TIME_TRIGGER_WEEKLY: {
        const unsigned daysOfTheWeek = trigger.Type.Weekly.rgfDaysOfTheWeek & 0x7F;
        if (daysOfTheWeek == 0) return std::nullopt;
        const LocalMinutes interval = std::max<LocalMinutes>(trigger.Type.Weekly.WeeksInterval, 1);
        // Weeks (Sunday to Saturday) count from the week of the begin date.
        const LocalMinutes firstSunday = begin - weekdayOf(begin);
        LocalMinutes week = (first - weekdayOf(first) - firstSunday) / 7;
        week = (week + interval - 1) / interval * interval;
        // That week may have no day left after `after`; the pattern's next week then has one.
        for (int weeks = 0; weeks < 2 && !found; ++weeks, week += interval) {
            const LocalMinutes sunday = firstSunday + week * 7;
            for (LocalMinutes day = std::max(sunday, first); day < sunday + 7 && !found; ++day)
                if ((daysOfTheWeek >> weekdayOf(day) & 1) != 0 && firingOn(day) > after) found = firingOn(day);
        }
        break;
    }
    default: return std::nullopt;
    }
    if (found && end && *found / minutesPerDay > *end) return std::nullopt;
    return found;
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
