#pragma once
// When the embedded machine's work items fall due. Times are wall-clock minutes of the machine's
// local time, counted from 1970-01-01 00:00, as the platform's scheduler reads its triggers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ports/TaskScheduler.h"

namespace qmx {

using LocalMinutes = std::int64_t;

QMX4_EXPORT LocalMinutes localMinutes(int year, unsigned month, unsigned day, unsigned hour, unsigned minute);
// "YYYY-MM-DD HH:MM"; none for anything else or a date that does not exist.
QMX4_EXPORT std::optional<LocalMinutes> parseLocalMinutes(std::string_view text);
QMX4_EXPORT std::string localMinutesText(LocalMinutes minutes);
// The machine's local time at `utcSeconds` (the clock port's seconds).
QMX4_EXPORT LocalMinutes localMinutesAt(std::int64_t utcSeconds);

// The first moment after `after` at which the trigger fires; none when it never fires again. Time
// triggers (once, daily, weekly) fire; a disabled trigger and the other kinds never do here.
QMX4_EXPORT std::optional<LocalMinutes> nextFiring(const TASK_TRIGGER& trigger, LocalMinutes after);
// The last moment in (after, upTo] at which the trigger fires; none when it does not fire then.
// Its time does not grow with how long ago `after` is (an item may say it was made in year 1).
QMX4_EXPORT std::optional<LocalMinutes> lastFiring(const TASK_TRIGGER& trigger, LocalMinutes after, LocalMinutes upTo);

}  // namespace qmx
