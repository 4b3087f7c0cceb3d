#pragma once
// The embedded machine's scheduler service at work: starts every work item that fell due, once,
// while the "Schedule" service runs. `qmx4 tasks run-due` calls it; a systemd timer or one crontab
// line calls that every minute.
#include <optional>
#include <string>
#include <vector>

#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/Text.h"

namespace qmx {

enum class TaskOutcome {
    due,             // (dueTasks) it would be started
    ended,           // it ran to its end with `exitCode`
    notStarted,      // its application could not be started
    overMaxRunTime,  // it ran longer than the item's maximum run time and was ended
    stillRunning,    // an earlier round started it and it still runs: not started again
    cannotRecord,    // its run cannot be written into the item (this user may not): not started
};

struct TaskRun {
    wstring name;         // the item's name, without ".job"
    wstring application;  // the program it runs
    LocalMinutes due = 0; // the time it fell due (the latest one, when several were missed)
    TaskOutcome outcome = TaskOutcome::due;
    int exitCode = 0;                    // ended: the program's exit code
    std::optional<LocalMinutes> since;   // stillRunning: when its run began
};

enum class RunDue { done, serviceNotRunning, noLock };

// The items that fall due at `now` after their last run (a new item: after it was saved), as
// runDueTasks finds them, in name order; an item that still runs is listed as stillRunning.
// Nothing is started or written. `unreadable`: the items that could not be read.
QMX4_EXPORT void dueTasks(LocalMinutes now, std::vector<TaskRun>& due, std::vector<wstring>& unreadable);

// Starts the due items side by side, each once however many times it fell due meanwhile, with its
// application and its parameters split by the platform's command-line rules, and waits for them;
// an item running longer than its maximum run time is ended. The start time goes into the item
// when it starts, its result when it ends. `runs` tells what became of each due item, in name order.
QMX4_EXPORT RunDue runDueTasks(LocalMinutes now, std::vector<TaskRun>& runs, std::vector<wstring>& unreadable);

}  // namespace qmx
