#pragma once
// The embedded machine's work items: one readable record file per item, MACHINE/Windows/Tasks/
// NAME.job, with the item's properties, its triggers and what became of its last run. Files are
// replaced whole (renamed over), and changed only under the folder's lock file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/TaskScheduler.h"
#include "platform/posix/LockFile.h"

namespace qmx {

struct JobRecord {
    wstring application;
    wstring parameters;
    wstring account;
    std::vector<TASK_TRIGGER> triggers;
    std::optional<LocalMinutes> created;  // when it was first saved
    std::optional<LocalMinutes> lastRun;  // when the scheduler last started it
    std::optional<int> lastResult;        // its exit code then; -1: it could not be started
};

// MACHINE/Windows/Tasks/
QMX4_EXPORT std::filesystem::path tasksFolder();
// Whether a name can be a work item's (a file name of its own on every machine).
bool isWorkItemName(wstring_view name);
std::filesystem::path jobFilePath(wstring_view name);

// Held while work items are written or removed.
class TasksLock {
public:
    TasksLock() : lock_(tasksFolder() / "tasks.lock", true) {}
    bool held() const { return lock_.held(); }

private:
    posix::LockFile lock_;
};

enum class JobRead { ok, missing, unreadable };
QMX4_EXPORT JobRead readJobFile(const std::filesystem::path& file, JobRecord& job);
// For the holder of the TasksLock.
bool writeJobFile(const std::filesystem::path& file, const JobRecord& job);

// The names ("NAME.job") of the items in the folder, in name order.
QMX4_EXPORT std::vector<wstring> jobFileNames();

}  // namespace qmx
