/*
 * Provides the task-scheduler port over job files. An enumerator hands out the job names listed
 * when it was made, activate reads a file into a JobItem, newWorkItem makes one not yet saved, and
 * deleteWorkItem removes a file and its ".run" companion. A JobItem edits its JobRecord in memory
 * only; nothing reaches the disk until save(), which, like deletion, runs under TasksLock. After
 * its first successful save a new item counts as an existing one.
 */
#include "platform/embedded/MachineTasks.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/embedded/JobFile.h"
#include "platform/ports/Clock.h"

namespace qmx {

namespace fs = std::filesystem;

namespace {

class JobEnumerator : public WorkItemEnumerator {
public:
    // The list is fixed when the enumerator is made; files added later are not seen.
    explicit JobEnumerator(std::vector<wstring> names) : names_(std::move(names)) {}

    HRESULT next(std::uint32_t count, std::vector<wstring>& names) override {
        names.clear();
        while (names.size() < count && at_ < names_.size()) names.push_back(names_[at_++]);
        return names.size() == count ? S_OK : S_FALSE;
    }

private:
    std::vector<wstring> names_;
    std::size_t at_ = 0;
};

// An item in memory; written to its file by save().
class JobItem : public WorkItem {
public:
    // isNew decides whether save checks for an existing file and stamps the creation time.
    JobItem(wstring name, JobRecord job, bool isNew) : name_(std::move(name)), job_(std::move(job)), new_(isNew) {}

    HRESULT setApplicationName(wstring_view path) override { return set(job_.application, path); }
    HRESULT getApplicationName(wstring& path) override { return get(job_.application, path); }
    HRESULT setParameters(wstring_view parameters) override { return set(job_.parameters, parameters); }
    HRESULT getParameters(wstring& parameters) override { return get(job_.parameters, parameters); }
    HRESULT setAccountInformation(wstring_view account, const char16_t*) override {
        // Only the system account's items run here: the scheduler keeps no passwords.
        return set(job_.account, account);
    }
    HRESULT getAccountInformation(wstring& account) override { return get(job_.account, account); }

    HRESULT getTriggerCount(std::uint16_t& count) override {
        // The count fits in 16 bits because createTrigger stops at 0xFFFF triggers.
        count = static_cast<std::uint16_t>(job_.triggers.size());
        return S_OK;
    }
    HRESULT createTrigger(std::uint16_t& index) override {
        // Stops at 0xFFFF so that every index still fits the 16-bit index type.
        if (job_.triggers.size() >= 0xFFFF) return E_OUTOFMEMORY;
        // A new trigger is a daily one at the begin of today, as the platform makes it.
        TASK_TRIGGER t{};
        t.cbTriggerSize = sizeof(TASK_TRIGGER);
        t.TriggerType = TASK_TIME_TRIGGER_DAILY;
        t.Type.Daily.DaysInterval = 1;
        index = static_cast<std::uint16_t>(job_.triggers.size());
        job_.triggers.push_back(t);
        return S_OK;
    }
    HRESULT setTrigger(std::uint16_t index, const TASK_TRIGGER& trigger) override {
        // The index must exist and the size field must match this build's TASK_TRIGGER, so a
        // trigger of another layout is refused.
        if (index >= job_.triggers.size() || trigger.cbTriggerSize != sizeof(TASK_TRIGGER)) return E_INVALIDARG;
        job_.triggers[index] = trigger;
        return S_OK;
    }
    HRESULT getTrigger(std::uint16_t index, TASK_TRIGGER& trigger) override {
        if (index >= job_.triggers.size()) return E_INVALIDARG;
        trigger = job_.triggers[index];
        return S_OK;
    }

    // The item saves itself, so this always succeeds.
    HRESULT queryPersistFile() override { return S_OK; }

    HRESULT save() override {
        TasksLock lock;
        if (!lock.held()) return E_ACCESSDENIED;
        fs::path file = jobFilePath(name_);
        std::error_code ec;
        // A new item never replaces one that was saved under its name meanwhile.
        if (new_ && fs::exists(fs::symlink_status(file, ec))) return hresultFromWin32(ERROR_FILE_EXISTS);
        // The creation time, in local minutes from the clock port, is set only on the first save.
        if (new_) job_.created = localMinutesAt(ClockPort::current().currentTime());
        if (!writeJobFile(file, job_)) return E_ACCESSDENIED;
        // Later saves write over the file that this save made.
        new_ = false;
        return S_OK;
    }

private:
    static HRESULT set(wstring& field, wstring_view value) {
        field = value;
        return S_OK;
    }
    static HRESULT get(const wstring& field, wstring& value) {
        value = field;
        return S_OK;
    }

    wstring name_;
    JobRecord job_;
    bool new_;
};

}  // namespace

std::unique_ptr<WorkItemEnumerator> MachineTasks::enumWorkItems(HRESULT& result) {
    result = S_OK;
    // Always S_OK; with no jobs, the enumerator returns S_FALSE at once.
    return std::make_unique<JobEnumerator>(jobFileNames());
}

std::unique_ptr<WorkItem> MachineTasks::activate(wstring_view name, HRESULT& result) {
    if (!isWorkItemName(name)) {
        result = E_INVALIDARG;
        return nullptr;
    }
    JobRecord job;
    switch (readJobFile(jobFilePath(name), job)) {
    case JobRead::missing: result = hresultFromWin32(ERROR_FILE_NOT_FOUND); return nullptr;
    // A file that exists but cannot be read is reported as being of an unknown version.
    case JobRead::unreadable: result = SCHED_E_UNKNOWN_OBJECT_VERSION; return nullptr;
    case JobRead::ok: break;
    }
    result = S_OK;
    return std::make_unique<JobItem>(wstring(name), std::move(job), false);
}

std::unique_ptr<WorkItem> MachineTasks::newWorkItem(wstring_view name, HRESULT& result) {
    std::error_code ec;
    if (!isWorkItemName(name)) {
        result = E_INVALIDARG;
        return nullptr;
    }
    // Checked early for the caller, and again by save under the lock, since another item can be
    // saved under this name in between.
    if (fs::exists(fs::symlink_status(jobFilePath(name), ec))) {
        result = hresultFromWin32(ERROR_FILE_EXISTS);
        return nullptr;
    }
    result = S_OK;
    return std::make_unique<JobItem>(wstring(name), JobRecord{}, true);
}

HRESULT MachineTasks::deleteWorkItem(wstring_view name) {
    if (!isWorkItemName(name)) return E_INVALIDARG;
    TasksLock lock;
    if (!lock.held()) return E_ACCESSDENIED;
    std::error_code ec;
    // remove gives false without an error when there was no file, which is reported as not found;
    // a real error is reported as access denied.
    if (!fs::remove(jobFilePath(name), ec)) return ec ? E_ACCESSDENIED : hresultFromWin32(ERROR_FILE_NOT_FOUND);
    // The ".run" companion may be absent, so its error is ignored.
    fs::remove(fs::path(jobFilePath(name)) += ".run", ec);
    return S_OK;
}

}  // namespace qmx
