// qmx4 tasks [list] | due [--at "YYYY-MM-DD HH:MM"] | run-due [--now "YYYY-MM-DD HH:MM"] | timer ...:
// the machine's scheduled work items, what a moment would start, and the scheduler service's round
// that starts the ones that fell due (run every minute by the timer or cron).
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "TasksTimer.h"
#include "platform/embedded/JobFile.h"
#include "platform/embedded/MachineServices.h"
#include "platform/embedded/TaskRunner.h"
#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Console.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Text.h"

namespace {

using namespace qmx;

// Puts one trigger's schedule into words. A daily interval of 0 or 1 reads as "every day".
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

// "3 hours", "90 s": a maximum run time as a person reads it.
std::string durationText(std::uint32_t milliseconds) {
    // Both noMaxRunTime and 0 mean no limit. Whole hours come first: 10800000 gives "3 hours".
    // 5400000 is not whole hours and gives "90 minutes". Anything else shows seconds with tenths
    // cut off: 1234 gives "1.2 s" and 90500 gives "90.5 s".
    if (milliseconds == noMaxRunTime || milliseconds == 0) return "no limit";
    if (milliseconds % 3600000 == 0) return std::to_string(milliseconds / 3600000) + " hours";
    if (milliseconds % 60000 == 0) return std::to_string(milliseconds / 60000) + " minutes";
    return std::to_string(milliseconds / 1000) + "." + std::to_string(milliseconds % 1000 / 100) + " s";
}

// What an exit code says, where the program is known: JobFeeder4's own codes, and the signals
// that the scheduler reports as 128 + their number for any program.
std::string exitCodeText(const wstring& application, int code) {
    std::string text = "exit code " + std::to_string(code);
    // Only the part after the last slash or backslash is compared. When there is none,
    // find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept. For example,
    // "/opt/bin/JobFeeder4" gives "JobFeeder4".
    const std::string program = toUtf8(application.substr(application.find_last_of(u"/\\") + 1));
    const char* meaning = nullptr;
    if (program == "JobFeeder4.exe" || program == "JobFeeder4") {
        switch (code) {
        case 0: meaning = "every job was handed to the spooler"; break;
        case 1: meaning = "the printer or one of its printing jobs is in an error state: nothing was sent"; break;
        case 2: meaning = "a job could not be started or did not all reach the spooler"; break;
        case 255: meaning = "the command line cannot be carried out: nothing was sent"; break;
        default: break;
        }
    }
    // This switch runs after the program's own codes and for any program, so a code from 129 up
    // gets its signal meaning. None of the program's codes (0, 1, 2, 255) is one of these. Any
    // other code reads only "exit code N".
    switch (code) {
    case 128 + 1: meaning = "ended by signal 1, SIGHUP"; break;
    case 128 + 2: meaning = "interrupted by signal 2, SIGINT"; break;
    case 128 + 6: meaning = "aborted by signal 6, SIGABRT"; break;
    case 128 + 9: meaning = "killed by signal 9, SIGKILL"; break;
    case 128 + 11: meaning = "crashed with signal 11, SIGSEGV"; break;
    case 128 + 15: meaning = "ended by signal 15, SIGTERM"; break;
    default: break;
    }
    return meaning ? text + " (" + meaning + ")" : text;
}

std::string lastResultText(const JobRecord& job, wstring_view name) {
    // A recorded run with no result is either still going, if the task's process runs, or was cut
    // off with its round. resultNotStarted and resultOverMaxRunTime are tested before the result
    // is read as an exit code.
    if (!job.lastResult) return isRunning(name) ? "running" : "did not finish (its round was stopped)";
    switch (*job.lastResult) {
    case resultNotStarted: return "could not be started";
    case resultOverMaxRunTime: return "ran longer than its maximum run time (" + durationText(job.maxRunTime) + ") and was ended";
    default: return exitCodeText(job.application, *job.lastResult);
    }
}

// The current local minute, read through the clock port. It is the default moment for due and
// run-due, the fallback start for next-run times, and the bound that run-due may not pass.
LocalMinutes clockNow() { return localMinutesAt(ClockPort::current().currentTime()); }

// The moment after `option` (--at, --now): now without one; none for anything else.
std::optional<LocalMinutes> moment(const std::vector<std::string>& args, const char* option) {
    // args[0] is the action. With nothing after it the moment is now. Otherwise exactly the option
    // and one time must follow. A time that does not parse prints its own message and returns
    // nothing, so the caller's usage text follows it.
    if (args.size() == 1) return clockNow();
    if (args.size() != 3 || args[1] != option) return std::nullopt;
    auto at = parseLocalMinutes(args[2]);
    if (!at) printErr("qmx4: \"%s\" is no time of the form YYYY-MM-DD HH:MM\n", args[2]);
    return at;
}

bool serviceRunning() {
    // A service state that cannot be read counts as not running.
    auto service = readServiceState(u"Schedule");
    return service && service->state == SERVICE_RUNNING;
}

int list() {
    std::vector<wstring> names = jobFileNames();
    if (names.empty()) printOut("No scheduled tasks\n");
    LocalMinutes now = clockNow();
    // Each task's lines are put together in UTF-8 and written at once: a machine may hold
    // thousands of tasks, and formatting every field would convert it to UTF-16 and back.
    std::string text;
    for (const wstring& fileName : names) {
        // The item's name is its file name without the last four characters.
        const wstring name = fileName.substr(0, fileName.size() - 4);
        // The text is assigned, not appended to, so each write carries one task's lines only.
        text = toUtf8(name) + "\n";
        JobRecord job;
        if (readJobFile(tasksFolder() / toUtf8(fileName), job) != JobRead::ok) {
            text += "  (not a work item this machine can read)\n";
            ConsolePort::current().write(Stream::out, text);
            continue;
        }
        text += "  application  " + toUtf8(job.application) + "\n  parameters   " + toUtf8(job.parameters) + "\n";
        // Next runs are counted from the last run, or else the creation time, or else now. A task
        // that never ran and has no creation time therefore counts from now.
        LocalMinutes after = job.lastRun.value_or(job.created.value_or(now));
        std::optional<LocalMinutes> next;
        for (const TASK_TRIGGER& t : job.triggers) {
            text += "  days         " + daysText(t) + "\n";
            // Fields that make no date and time are a damaged item, not a time to show.
            char start[64];
            // Each field is at most five digits, so the text fits in 64 bytes. parseLocalMinutes
            // then refuses a field out of range, such as month 13. Such a trigger is shown as
            // damaged and left out of the next run.
            std::snprintf(start, sizeof start, "%04u-%02u-%02u %02u:%02u", unsigned{t.wBeginYear}, unsigned{t.wBeginMonth},
                          unsigned{t.wBeginDay}, unsigned{t.wStartHour}, unsigned{t.wStartMinute});
            if (!parseLocalMinutes(start)) {
                text += std::string("  start        damaged (") + start + " is no time): delete the task and make it again\n";
                continue;
            }
            text += std::string("  start        ") + start + "\n";
            // The earliest firing over all triggers; the first one found seeds the minimum. With
            // no firing at all, the next run reads "never".
            if (auto at = nextFiring(t, after)) next = std::min(next.value_or(*at), *at);
        }
        // The maximum run time is shown only when it differs from the default.
        if (job.maxRunTime != defaultMaxRunTime) text += "  max run time " + durationText(job.maxRunTime) + "\n";
        text += "  next run     " + (next ? localMinutesText(*next) : std::string("never")) + "\n";
        if (job.lastRun) text += "  last run     " + localMinutesText(*job.lastRun) + ", " + lastResultText(job, name) + "\n";
        ConsolePort::current().write(Stream::out, text);
    }
    return 0;
}

int due(LocalMinutes at) {
    std::vector<TaskRun> tasks;
    std::vector<wstring> unreadable;
    // A dry run: dueTasks only lists, and nothing is started or recorded.
    dueTasks(at, tasks, unreadable);
    for (const wstring& name : unreadable) printErr(u"qmx4: task \"%s\" cannot be read; it would not start\n", name);
    std::size_t starting = 0;
    for (const TaskRun& task : tasks) {
        // A task whose previous run is still going is listed but not counted, so "No task would
        // start" can follow lines about still-running tasks.
        if (task.outcome == TaskOutcome::stillRunning) {
            printOut(u"%s (due %s): still running since %s; it would not start again\n", task.name, localMinutesText(task.due),
                     task.since ? localMinutesText(*task.since) : std::string("its last run"));
        } else {
            printOut(u"%s (due %s)\n", task.name, localMinutesText(task.due));
            ++starting;
        }
    }
    if (starting == 0) printOut("No task would start at %s\n", localMinutesText(at));
    // This warning is independent of the list, since rounds start nothing while the Schedule
    // service is stopped.
    if (!serviceRunning())
        printOut("The Schedule service is not running: no task starts until it runs (qmx4 service Schedule start)\n");
    return 0;
}

int runDue(LocalMinutes now) {
    // A round records its runs: one ahead of the clock would keep the real rounds from starting
    // the tasks until then.
    if (LocalMinutes clock = clockNow(); now > clock) {
        printErr("qmx4: %s is later than the clock (%s): run-due starts the tasks and records their runs, so it cannot "
                 "run ahead of time; qmx4 tasks due --at \"%s\" lists what would start then\n",
                 localMinutesText(now), localMinutesText(clock), localMinutesText(now));
        return 2;
    }
    std::vector<TaskRun> runs;
    std::vector<wstring> unreadable;
    // Only a lock failure makes the round fail (status 1). A stopped service is reported and still
    // ends with 0.
    switch (runDueTasks(now, runs, unreadable)) {
    case RunDue::serviceNotRunning:
        printOut("The Schedule service is not running: no task was started\n");
        return 0;
    case RunDue::noLock:
        printErr("qmx4: the tasks folder %s cannot be locked\n", tasksFolder().string());
        return 1;
    case RunDue::done: break;
    }
    int exitCode = 0;
    for (const wstring& name : unreadable) printErr(u"qmx4: task \"%s\" cannot be read; it was not started\n", name);
    std::size_t started = 0;
    for (const TaskRun& run : runs) {
        const std::string due = localMinutesText(run.due);
        // Every outcome counts as started except stillRunning and cannotRecord, which continue
        // past the count. notStarted and overMaxRunTime are counted too.
        switch (run.outcome) {
        case TaskOutcome::due: break;
        case TaskOutcome::ended: printOut(u"%s (due %s): %s\n", run.name, due, exitCodeText(run.application, run.exitCode)); break;
        case TaskOutcome::notStarted: printOut(u"%s (due %s): its application could not be started\n", run.name, due); break;
        case TaskOutcome::overMaxRunTime:
            printOut(u"%s (due %s): ran longer than its maximum run time and was ended\n", run.name, due);
            break;
        case TaskOutcome::stillRunning:
            // Goes to the diagnostics output rather than standard output.
            diagOut(u"%s (due %s): still running since %s; not started again\n", run.name, due,
                    run.since ? localMinutesText(*run.since) : std::string("its last run"));
            continue;
        case TaskOutcome::cannotRecord:
            printErr(u"qmx4: task \"%s\" (due %s) was not started: its run cannot be written into %s by this user "
                     "(the folder and its files belong to the machine folder's owner)\n",
                     run.name, due, tasksFolder().string());
            // Only cannotRecord changes the exit status. Unreadable tasks are reported but leave
            // it at 0.
            exitCode = 1;
            continue;
        }
        ++started;
    }
    // "Fell due" is reported only when there were neither runs nor unreadable items. Otherwise a
    // round that counted nothing as started gets the second line.
    if (runs.empty() && unreadable.empty()) diagOut("No task fell due at %s: none was started\n", localMinutesText(now));
    else if (started == 0) diagOut("No task was started at %s\n", localMinutesText(now));
    return exitCode;
}

int run(const std::vector<std::string>& args) {
    // "list" is taken only alone; "list" with more words falls through to the usage text.
    if (args.empty() || (args.size() == 1 && args[0] == "list")) return list();
    if (args[0] == "due") {
        auto at = moment(args, "--at");
        return at ? due(*at) : usageError("tasks");
    }
    if (args[0] == "run-due") {
        auto now = moment(args, "--now");
        return now ? runDue(*now) : usageError("tasks");
    }
    // The timer gets the words after "timer", so its own action is its args[0].
    if (args[0] == "timer") return tasksTimer(std::vector<std::string>(args.begin() + 1, args.end()));
    return usageError("tasks");
}

RegisterCommand reg({"tasks",
                     "[list] | due [--at \"YYYY-MM-DD HH:MM\"] | run-due [--now \"YYYY-MM-DD HH:MM\"] | "
                     "timer install|remove|show [--files-only]",
                     "the scheduled maintenance tasks; due lists what a moment would start; run-due starts the ones "
                     "that fell due (every minute, from the timer or cron); timer sets up that systemd user timer",
                     run});

}  // namespace
