#pragma once
// Task-scheduler port: the scheduler's work items as the Task Scheduler 1.0 interface shows them
// (ITaskScheduler, ITask, ITaskTrigger, IEnumWorkItems, IPersistFile). Every operation answers the
// platform's own result code (HRESULT), and triggers keep the platform's 48-byte TASK_TRIGGER, so
// callers test the same codes and fields they always have.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ports/Port.h"
#include "platform/ports/Result.h"
#include "platform/ports/Registry.h"  // the Win32 error codes (ERROR_FILE_NOT_FOUND, ...)
#include "platform/ports/Text.h"

namespace qmx {

constexpr HRESULT SCHED_E_UNKNOWN_OBJECT_VERSION = static_cast<HRESULT>(0x80041313u);

constexpr std::int32_t ERROR_FILE_EXISTS = 80;

// Trigger types (TASK_TRIGGER_TYPE).
enum TASK_TRIGGER_TYPE : std::int32_t {
    TASK_TIME_TRIGGER_ONCE = 0,
    TASK_TIME_TRIGGER_DAILY = 1,
    TASK_TIME_TRIGGER_WEEKLY = 2,
    TASK_TIME_TRIGGER_MONTHLYDATE = 3,
    TASK_TIME_TRIGGER_MONTHLYDOW = 4,
    TASK_EVENT_TRIGGER_ON_IDLE = 5,
    TASK_EVENT_TRIGGER_AT_SYSTEMSTART = 6,
    TASK_EVENT_TRIGGER_AT_LOGON = 7,
};

// Day bits of a weekly trigger.
constexpr std::uint16_t TASK_SUNDAY = 0x01;
constexpr std::uint16_t TASK_MONDAY = 0x02;
constexpr std::uint16_t TASK_TUESDAY = 0x04;
constexpr std::uint16_t TASK_WEDNESDAY = 0x08;
constexpr std::uint16_t TASK_THURSDAY = 0x10;
constexpr std::uint16_t TASK_FRIDAY = 0x20;
constexpr std::uint16_t TASK_SATURDAY = 0x40;

// Trigger flags.
constexpr std::uint32_t TASK_TRIGGER_FLAG_HAS_END_DATE = 0x1;
constexpr std::uint32_t TASK_TRIGGER_FLAG_KILL_AT_DURATION_END = 0x2;
constexpr std::uint32_t TASK_TRIGGER_FLAG_DISABLED = 0x4;

struct DAILY {
    std::uint16_t DaysInterval;
};
struct WEEKLY {
    std::uint16_t WeeksInterval;
    std::uint16_t rgfDaysOfTheWeek;
};
struct MONTHLYDATE {
    std::uint32_t rgfDays;
    std::uint16_t rgfMonths;
};
struct MONTHLYDOW {
    std::uint16_t wWhichWeek;
    std::uint16_t rgfDaysOfTheWeek;
    std::uint16_t rgfMonths;
};
union TRIGGER_TYPE_UNION {
    DAILY Daily;
    WEEKLY Weekly;
    MONTHLYDATE MonthlyDate;
    MONTHLYDOW MonthlyDOW;
};

struct TASK_TRIGGER {
    std::uint16_t cbTriggerSize;
    std::uint16_t Reserved1;
    std::uint16_t wBeginYear;
    std::uint16_t wBeginMonth;
    std::uint16_t wBeginDay;
    std::uint16_t wEndYear;
    std::uint16_t wEndMonth;
    std::uint16_t wEndDay;
    std::uint16_t wStartHour;
    std::uint16_t wStartMinute;
    std::uint32_t MinutesDuration;
    std::uint32_t MinutesInterval;
    std::uint32_t rgFlags;
    TASK_TRIGGER_TYPE TriggerType;
    TRIGGER_TYPE_UNION Type;
    std::uint16_t Reserved2;
    std::uint16_t wRandomMinutesInterval;
};
static_assert(sizeof(TASK_TRIGGER) == 48);
static_assert(offsetof(TASK_TRIGGER, TriggerType) == 32 && offsetof(TASK_TRIGGER, Type) == 36);
static_assert(offsetof(TASK_TRIGGER, wRandomMinutesInterval) == 46);

// One work item (ITask), opened or new. Its properties change in memory until it is saved.
class QMX4_EXPORT WorkItem {
public:
    virtual ~WorkItem() = default;

    virtual HRESULT setApplicationName(wstring_view path) = 0;
    virtual HRESULT getApplicationName(wstring& path) = 0;
    virtual HRESULT setParameters(wstring_view parameters) = 0;
    virtual HRESULT getParameters(wstring& parameters) = 0;
    // An empty account with no password: the local system account.
    virtual HRESULT setAccountInformation(wstring_view account, const char16_t* password) = 0;
    virtual HRESULT getAccountInformation(wstring& account) = 0;

    virtual HRESULT getTriggerCount(std::uint16_t& count) = 0;
    // Adds a trigger (CreateTrigger) and answers its index.
    virtual HRESULT createTrigger(std::uint16_t& index) = 0;
    // ITaskTrigger::SetTrigger and GetTrigger of the trigger at `index`.
    virtual HRESULT setTrigger(std::uint16_t index, const TASK_TRIGGER& trigger) = 0;
    virtual HRESULT getTrigger(std::uint16_t index, TASK_TRIGGER& trigger) = 0;

    // Whether the item can be saved to a file of its own (QueryInterface for IPersistFile):
    // S_OK or E_NOINTERFACE.
    virtual HRESULT queryPersistFile() = 0;
    // Saves the item to its own file and remembers it (IPersistFile::Save with no name and TRUE).
    virtual HRESULT save() = 0;
};

// The names of the work items (IEnumWorkItems), handed out in batches.
class QMX4_EXPORT WorkItemEnumerator {
public:
    virtual ~WorkItemEnumerator() = default;
    // Up to `count` further names, as the platform writes them ("NAME.job"): S_OK when `count` were
    // given, S_FALSE when fewer (none at the end), or a failure code.
    virtual HRESULT next(std::uint32_t count, std::vector<wstring>& names) = 0;
};

class QMX4_EXPORT TaskScheduler {
public:
    virtual ~TaskScheduler() = default;
    // Enum: null, with the failure code, when the items cannot be listed.
    virtual std::unique_ptr<WorkItemEnumerator> enumWorkItems(HRESULT& result) = 0;
    // Activate: opens the item of that name (without ".job"). Null with the failure code:
    // hresultFromWin32(ERROR_FILE_NOT_FOUND) when there is none, E_INVALIDARG for a name no item
    // can have, SCHED_E_UNKNOWN_OBJECT_VERSION for a file that holds no readable item.
    virtual std::unique_ptr<WorkItem> activate(wstring_view name, HRESULT& result) = 0;
    // NewWorkItem: a new item of that name, saved only by its save(). Null with the failure code:
    // hresultFromWin32(ERROR_FILE_EXISTS) when an item of that name exists, E_INVALIDARG for a
    // name no item can have.
    virtual std::unique_ptr<WorkItem> newWorkItem(wstring_view name, HRESULT& result) = 0;
    // Delete: removes the item; hresultFromWin32(ERROR_FILE_NOT_FOUND) when there is none.
    virtual HRESULT deleteWorkItem(wstring_view name) = 0;
};

// The task scheduler of the machine; a machine without one has no adapter installed (the
// scheduler object cannot be created there).
using TaskSchedulerPort = PortSlot<TaskScheduler>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::TaskScheduler)
