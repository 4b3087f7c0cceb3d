#pragma once
// The embedded machine's work items: one readable record file per item, MACHINE/Windows/Tasks/
// NAME.job, with the item's properties, its triggers and what became of its last run. Files are
// replaced whole (renamed over), and changed only under the folder's lock file. The folder, the lock
// and the files take the owner and mode of the machine folder, so a task that root made stays the
// machine's owner's to run, change and delete.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/TaskScheduler.h"
#include "platform/posix/LockFile.h"
#include "platform/posix/UniqueFd.h"

namespace qmx {

// What a last result holds besides an exit code.
constexpr int resultNotStarted = -1;      // the application could not be started
constexpr int resultOverMaxRunTime = -2;  // it ran longer than its maximum run time and was ended

// The scheduler's maximum run time of an item that names none (milliseconds: 72 hours), and the
// value that sets no limit.
constexpr std::uint32_t defaultMaxRunTime = 72u * 60 * 60 * 1000;
constexpr std::uint32_t noMaxRunTime = 0xFFFFFFFFu;

struct JobRecord {
    wstring application;
    wstring parameters;
    wstring account;
    std::vector<TASK_TRIGGER> triggers;
    std::optional<LocalMinutes> created;  // when it was first saved
    std::optional<LocalMinutes> lastRun;  // when the scheduler last started it
    std::optional<int> lastResult;        // its exit code, or a result above; none while it runs
    std::uint32_t maxRunTime = defaultMaxRunTime;
};

// MACHINE/Windows/Tasks/
QMX4_EXPORT std::filesystem::path tasksFolder();
// Whether a name can be a work item's (a file name of its own on every machine).
bool isWorkItemName(wstring_view name);
std::filesystem::path jobFilePath(wstring_view name);

// Gives a file or folder of the tasks the machine folder's owner (where this process may) and its
// mode (a file's without execute).
void followMachineFolder(const std::filesystem::path& path);

// Held while work items are written or removed.
class TasksLock {
public:
    TasksLock();
    bool held() const { return lock_.held(); }

private:
    posix::LockFile lock_;
};

// The mark of a running item, NAME.job.run, held by the round that started it until it ends. Taken
// under the TasksLock; a mark that another round holds is not taken.
class RunMark {
public:
    explicit RunMark(wstring_view name);
    bool held() const { return held_; }
    // False when the mark's file cannot be made or opened for writing by this user.
    bool opened() const { return static_cast<bool>(fd_); }

private:
    posix::UniqueFd fd_;
    bool held_ = false;
};

// Whether a round is running the item now.
QMX4_EXPORT bool isRunning(wstring_view name);

enum class JobRead { ok, missing, unreadable };
QMX4_EXPORT JobRead readJobFile(const std::filesystem::path& file, JobRecord& job);
// For the holder of the TasksLock.
bool writeJobFile(const std::filesystem::path& file, const JobRecord& job);

// The names ("NAME.job") of the items in the folder, in name order.
QMX4_EXPORT std::vector<wstring> jobFileNames();

}  // namespace qmx
