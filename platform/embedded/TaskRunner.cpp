#include "platform/embedded/TaskRunner.h"

#include <limits>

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

// Claims the item's run under the lock, so that two runs of the service never start it twice.
bool claimRun(const std::filesystem::path& file, LocalMinutes now, JobRecord& job, LocalMinutes& due) {
    TasksLock lock;
    if (!lock.held() || readJobFile(file, job) != JobRead::ok) return false;
    auto latest = latestDue(job, now);
    if (!latest) return false;
    due = *latest;
    job.lastRun = now;
    job.lastResult.reset();
    return writeJobFile(file, job);
}

void recordResult(const std::filesystem::path& file, LocalMinutes now, int exitCode) {
    TasksLock lock;
    JobRecord job;
    if (!lock.held() || readJobFile(file, job) != JobRead::ok || job.lastRun != now) return;
    job.lastResult = exitCode;
    writeJobFile(file, job);
}

}  // namespace

RunDue runDueTasks(LocalMinutes now, std::vector<TaskRun>& runs, std::vector<wstring>& unreadable) {
    auto service = readServiceState(u"Schedule");
    if (!service || service->state != SERVICE_RUNNING) return RunDue::serviceNotRunning;
    if (!TasksLock().held()) return RunDue::noLock;

    for (const wstring& fileName : jobFileNames()) {
        wstring name = fileName.substr(0, fileName.size() - 4);
        auto file = tasksFolder() / toUtf8(fileName);
        JobRecord job;
        if (readJobFile(file, job) != JobRead::ok) {
            unreadable.push_back(name);
            continue;
        }
        if (!latestDue(job, now)) continue;
        TaskRun run{name};
        if (!claimRun(file, now, job, run.due)) continue;

        std::vector<std::string> args;
        for (const wstring& a : splitCommandLine(job.parameters)) args.push_back(toUtf8(a));
        run.exitCode = ProcessesPort::current().run(toUtf8(job.application), args);
        recordResult(file, now, run.exitCode);
        runs.push_back(std::move(run));
    }
    return RunDue::done;
}

}  // namespace qmx
