#include "platform/embedded/TaskRunner.h"

#include <limits>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/embedded/CommandLine.h"
#include "platform/embedded/JobFile.h"
#include "platform/embedded/MachineServices.h"
#include "platform/ports/Process.h"

namespace qmx {

namespace {

// The latest time in (after, now] at which one of the item's triggers fired; none when none did.
std::optional<LocalMinutes> latestDue(const JobRecord& job, LocalMinutes now) {
    LocalMinutes after = job.lastRun ? *job.lastRun : job.created ? *job.created : std::numeric_limits<int>::min();
    std::optional<LocalMinutes> latest;
    for (const TASK_TRIGGER& trigger : job.triggers)
        if (auto at = lastFiring(trigger, after, now)) latest = std::max(latest.value_or(*at), *at);
    return latest;
}

// The items that fell due, read once each; `run` filled but for the outcome.
struct DueItem {
    TaskRun run;
    std::filesystem::path file;
};

std::vector<DueItem> findDue(LocalMinutes now, std::vector<wstring>& unreadable) {
    std::vector<DueItem> due;
    for (const wstring& fileName : jobFileNames()) {
        wstring name = fileName.substr(0, fileName.size() - 4);
        auto file = tasksFolder() / toUtf8(fileName);
        JobRecord job;
        if (readJobFile(file, job) != JobRead::ok) {
            unreadable.push_back(name);
            continue;
        }
        auto at = latestDue(job, now);
        if (!at) continue;
        TaskRun run;
        run.name = name;
        run.application = job.application;
        run.due = *at;
        if (isRunning(name)) {
            run.outcome = TaskOutcome::stillRunning;
            run.since = job.lastRun;
        }
        due.push_back({std::move(run), std::move(file)});
    }
    return due;
}

// A run being made: the item as claimed and the mark that says it runs.
struct Started {
    TaskRun* run;
    std::filesystem::path file;
    JobRecord job;
    std::unique_ptr<RunMark> mark;
};

// Claims the item's run under the lock (so two rounds never start it twice): marks it running
// and writes the start into it. The outcome is set when it cannot be started.
std::optional<Started> claimRun(TaskRun& run, const std::filesystem::path& file, LocalMinutes now) {
    TasksLock lock;
    Started started{&run, file, {}, std::make_unique<RunMark>(run.name)};
    if (!lock.held() || !started.mark->opened()) {
        run.outcome = TaskOutcome::cannotRecord;
        return std::nullopt;
    }
    JobRecord& job = started.job;
    if (readJobFile(file, job) != JobRead::ok) return std::nullopt;  // deleted meanwhile
    if (!started.mark->held()) {
        run.outcome = TaskOutcome::stillRunning;
        run.since = job.lastRun;
        return std::nullopt;
    }
    auto latest = latestDue(job, now);
    if (!latest) return std::nullopt;  // another round ran it meanwhile
    run.due = *latest;
    job.lastRun = now;
    job.lastResult.reset();
    if (!writeJobFile(file, job)) {
        run.outcome = TaskOutcome::cannotRecord;
        return std::nullopt;
    }
    return started;
}

void recordResult(const std::filesystem::path& file, LocalMinutes now, int result) {
    TasksLock lock;
    JobRecord job;
    if (!lock.held() || readJobFile(file, job) != JobRead::ok || job.lastRun != now) return;
    job.lastResult = result;
    writeJobFile(file, job);
}

void runClaimed(Started& started, LocalMinutes now) {
    std::vector<std::string> args;
    for (const wstring& a : splitCommandLine(started.job.parameters)) args.push_back(toUtf8(a));
    ProcessOptions options;
    if (started.job.maxRunTime != noMaxRunTime) options.timeLimit = started.job.maxRunTime;
    int code = ProcessesPort::current().run(toUtf8(started.job.application), args, options);
    TaskRun& run = *started.run;
    run.outcome = code == processTimedOut ? TaskOutcome::overMaxRunTime
                  : code < 0             ? TaskOutcome::notStarted
                                         : TaskOutcome::ended;
    run.exitCode = code;
    recordResult(started.file,
                 now, run.outcome == TaskOutcome::overMaxRunTime ? resultOverMaxRunTime
                      : run.outcome == TaskOutcome::notStarted   ? resultNotStarted
                                                                 : code);
    started.mark.reset();
}

}  // namespace

void dueTasks(LocalMinutes now, std::vector<TaskRun>& due, std::vector<wstring>& unreadable) {
    for (DueItem& item : findDue(now, unreadable)) due.push_back(std::move(item.run));
}

RunDue runDueTasks(LocalMinutes now, std::vector<TaskRun>& runs, std::vector<wstring>& unreadable) {
    auto service = readServiceState(u"Schedule");
    if (!service || service->state != SERVICE_RUNNING) return RunDue::serviceNotRunning;
    if (!TasksLock().held()) return RunDue::noLock;

    std::vector<DueItem> due = findDue(now, unreadable);
    for (DueItem& item : due) runs.push_back(item.run);
    std::vector<Started> started;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].outcome == TaskOutcome::due)
            if (auto claimed = claimRun(runs[i], due[i].file, now)) started.push_back(std::move(*claimed));

    // Side by side: one that never ends holds up no other.
    std::vector<std::thread> threads;
    for (Started& s : started) {
        try {
            threads.emplace_back([&s, now] { runClaimed(s, now); });
        } catch (const std::system_error&) {
            runClaimed(s, now);  // no thread to be had: it runs here, before the next starts
        }
    }
    for (std::thread& t : threads) t.join();
    // What another round started or removed meanwhile is not this round's to tell.
    std::erase_if(runs, [](const TaskRun& run) { return run.outcome == TaskOutcome::due; });
    return RunDue::done;
}

}  // namespace qmx
