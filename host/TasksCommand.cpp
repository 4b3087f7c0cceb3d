// qmx4 tasks [list] | run-due [--now "YYYY-MM-DD HH:MM"]: the machine's scheduled work items, and
// the scheduler service's round that starts the ones that fell due (run it every minute from cron).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "platform/embedded/JobFile.h"
#include "platform/embedded/TaskRunner.h"
#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"

namespace {

using namespace qmx;

std::string daysText(const TASK_TRIGGER& t) {
    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE: return "once";
    case TASK_TIME_TRIGGER_DAILY:
        return t.Type.Daily.DaysInterval <= 1 ? "every day" : "every " + std::to_string(t.Type.Daily.DaysInterval) + " days";
    case TASK_TIME_TRIGGER_WEEKLY: {
        static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        std::string days;
        // Monday first, Sunday last, as the scheduler dialog shows them.
        for (int i : {1, 2, 3, 4, 5, 6, 0})
            if (t.Type.Weekly.rgfDaysOfTheWeek >> i & 1) days += std::string(days.empty() ? "" : " ") + names[i];
        if (days.empty()) days = "no day";
        if (t.Type.Weekly.WeeksInterval > 1) days += " every " + std::to_string(t.Type.Weekly.WeeksInterval) + " weeks";
        return days;
    }
    default: return "trigger type " + std::to_string(static_cast<int>(t.TriggerType)) + " (never runs here)";
    }
}

// The moment of `run-due`: now, or the one given with --now; none for anything else.
std::optional<LocalMinutes> moment(const std::vector<std::string>& args) {
    if (args.size() == 1) return localMinutesAt(ClockPort::current().currentTime());
    if (args.size() != 3 || args[1] != "--now") return std::nullopt;
    auto at = parseLocalMinutes(args[2]);
    if (!at) printErr("qmx4: \"%s\" is no time of the form YYYY-MM-DD HH:MM\n", args[2]);
    return at;
}

int list() {
    std::vector<wstring> names = jobFileNames();
    if (names.empty()) printOut("No scheduled tasks\n");
    LocalMinutes now = localMinutesAt(ClockPort::current().currentTime());
    // Each task's lines are put together in UTF-8 and written at once: a machine may hold
    // thousands of tasks, and formatting every field would convert it to UTF-16 and back.
    std::string text;
    for (const wstring& fileName : names) {
        const std::string name = toUtf8(fileName);
        text = name.substr(0, name.size() - 4) + "\n";
        JobRecord job;
        if (readJobFile(tasksFolder() / name, job) != JobRead::ok) {
            text += "  (not a work item this machine can read)\n";
            ConsolePort::current().write(Stream::out, text);
            continue;
        }
        text += "  application  " + toUtf8(job.application) + "\n  parameters   " + toUtf8(job.parameters) + "\n";
        LocalMinutes after = job.lastRun.value_or(job.created.value_or(now));
        std::optional<LocalMinutes> next;
        for (const TASK_TRIGGER& t : job.triggers) {
            text += "  days         " + daysText(t) + "\n";
            text += "  start        " +
                    localMinutesText(localMinutes(t.wBeginYear, std::max<int>(t.wBeginMonth, 1), std::max<int>(t.wBeginDay, 1),
                                                  t.wStartHour, t.wStartMinute)) +
                    "\n";
            if (auto at = nextFiring(t, after)) next = std::min(next.value_or(*at), *at);
        }
        text += "  next run     " + (next ? localMinutesText(*next) : std::string("never")) + "\n";
        if (job.lastRun) {
            std::string result = !job.lastResult ? "running" : *job.lastResult < 0 ? "could not be started"
                                                                                     : "exit code " + std::to_string(*job.lastResult);
            text += "  last run     " + localMinutesText(*job.lastRun) + ", " + result + "\n";
        }
        ConsolePort::current().write(Stream::out, text);
    }
    return 0;
}

int runDue(LocalMinutes now) {
    std::vector<TaskRun> runs;
    std::vector<wstring> unreadable;
    switch (runDueTasks(now, runs, unreadable)) {
    case RunDue::serviceNotRunning:
        printOut("The Schedule service is not running: no task was started\n");
        return 0;
    case RunDue::noLock:
        printErr("qmx4: the tasks folder %s cannot be locked\n", tasksFolder().string());
        return 1;
    case RunDue::done: break;
    }
    for (const wstring& name : unreadable) printErr(u"qmx4: task \"%s\" cannot be read; it was not started\n", name);
    for (const TaskRun& run : runs) {
        if (run.exitCode < 0)
            printOut(u"%s (due %s): its application could not be started\n", run.name, localMinutesText(run.due));
        else
            printOut(u"%s (due %s): exit code %i\n", run.name, localMinutesText(run.due), run.exitCode);
    }
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.empty() || (args.size() == 1 && args[0] == "list")) return list();
    if (args[0] == "run-due") {
        auto now = moment(args);
        return now ? runDue(*now) : usageError("tasks");
    }
    return usageError("tasks");
}

RegisterCommand reg({"tasks", "[list] | run-due [--now \"YYYY-MM-DD HH:MM\"]",
                     "the scheduled maintenance tasks; run-due starts the ones that fell due (from cron, every minute)", run});

}  // namespace
