#pragma once
// The embedded machine's scheduler service at work: starts every work item that fell due, once,
// while the "Schedule" service runs. `qmx4 tasks run-due` calls it; one crontab line calls that
// every minute.
#include <string>
#include <vector>

#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/Text.h"

namespace qmx {

struct TaskRun {
    wstring name;         // the item's name, without ".job"
    LocalMinutes due = 0; // the time it fell due (the latest one, when several were missed)
    int exitCode = -1;    // -1: the application could not be started
};

enum class RunDue { done, serviceNotRunning, noLock };

// Starts the items that fell due after their last run (a new item: after it was saved) up to
// `now`: each one once, however many times it fell due meanwhile, with its application and its
// parameters split by the platform's command-line rules, and records the time and exit code in
// the item. `runs` tells what was started, in name order; `unreadable` the items that could not be read.
QMX4_EXPORT RunDue runDueTasks(LocalMinutes now, std::vector<TaskRun>& runs, std::vector<wstring>& unreadable);

}  // namespace qmx
