/*
 * Keeps one scheduled maintenance task of a printer. composeTask fixes its name and command line;
 * the trigger starts as daily and setDays turns it weekly; createTask writes the item with that
 * trigger and a begin date. getStartTime and getDays read an existing item's first trigger back,
 * and deleteTask removes the item by name. All work goes through the installed task scheduler
 * port: without one, the readers fall back to defaults and the writers report an error.
 */
#include "jobfeeder/Scheduler.h"

#include "language/Language.h"
#include "paths/Folders.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Format.h"

using namespace qmx;

namespace {

// What a task whose work item cannot be opened writes (no line break).
void reportOpenFailure(HRESULT result) {
    // Only these four results are written, so any other failure leaves no diagnostic.
    if (result == hresultFromWin32(ERROR_FILE_NOT_FOUND)) diagOut("Not found");
    else if (result == E_INVALIDARG) diagOut("Invalid arg");
    else if (result == E_OUTOFMEMORY) diagOut("Out of memory");
    else if (result == SCHED_E_UNKNOWN_OBJECT_VERSION) diagOut("unknown version");
}

// One argument of the command line in double quotes. Backslashes before the closing quote are
// doubled, so that by the platform's command-line rules they stay backslashes and the quote still
// ends the argument.
std::u16string quoted(const std::u16string& argument) {
    std::size_t trailing = 0;
    while (trailing < argument.size() && argument[argument.size() - 1 - trailing] == u'\\') ++trailing;
    return u"\"" + argument + std::u16string(trailing, u'\\') + u"\"";
}

// The first trigger of the task's work item; false (after the diagnostic when the item cannot be
// opened) when it cannot be read.
bool readFirstTrigger(const std::u16string& taskName, TASK_TRIGGER& trigger) {
    TaskScheduler* scheduler = TaskSchedulerPort::installed();
    if (!scheduler) return false;
    HRESULT result = S_OK;
    auto item = scheduler->activate(taskName, result);
    if (!item) {
        reportOpenFailure(result);
        return false;
    }
    // Only trigger 0 is read, so any later triggers of the item are ignored.
    return !failed(item->getTrigger(0, trigger));
}

}  // namespace

// The default is a trigger every day; setDays, if called before createTask, replaces it with a
// weekly one.
Scheduler::Scheduler(Language* language) : language(language), trigger{} {
    trigger.TriggerType = TASK_TIME_TRIGGER_DAILY;
    trigger.Type.Daily.DaysInterval = 1;
}

void Scheduler::composeTask(const std::u16string& printerName, const char16_t* kind, std::vector<std::u16string> files) {
    // The printer and kind are joined by one space, for example "EPS NozzleCheck"; isThisTask and
    // every work-item call use this name.
    taskName = printerName + u" " + kind;
    arguments_ = {printerName};
    arguments_.insert(arguments_.end(), files.begin(), files.end());
    parameters.clear();
    // Each argument is quoted and joined by single spaces, printer first: printer EPS and file
    // C:\a b.prn give "EPS" "C:\a b.prn".
    for (const std::u16string& argument : arguments_) parameters += (parameters.empty() ? u"" : u" ") + quoted(argument);
}

bool Scheduler::isThisTask(const std::u16string& itemName) const {
    // The whole name: the task of printer "EPS" is not the task of printer "XEPS".
    return itemName == taskName || itemName == taskName + u".job";
}

bool Scheduler::taskExists() {
    TaskScheduler* scheduler = TaskSchedulerPort::installed();
    // Without a scheduler, or when enumeration fails, the task counts as existing, so getStartTime
    // and getDays go on to read it and fall back at that step instead.
    if (!scheduler) return true;
    HRESULT result = S_OK;
    auto items = scheduler->enumWorkItems(result);
    if (!items) return true;

    bool found = false;
    std::vector<std::u16string> names;
    // Names arrive in batches of up to five until a failure or an empty batch. Every name is
    // written to diagnostics, and the loop carries on after a match.
    while (!failed(items->next(5, names)) && !names.empty()) {
        for (const std::u16string& name : names) {
            diagOut(u"%s\n", name);
            found = found || isThisTask(name);
        }
    }
    return found;
}

SYSTEMTIME Scheduler::getStartTime() {
    SYSTEMTIME now = systemTimeOf(ClockPort::current().currentTime());
    // The current time stands when there is no task or its trigger cannot be read.
    if (!taskExists()) return now;
    TASK_TRIGGER first{};
    if (!readFirstTrigger(taskName, first)) return now;
    SYSTEMTIME start;
    start.wYear = first.wBeginYear;
    start.wMonth = first.wBeginMonth;
    start.wDay = first.wBeginDay;
    start.wHour = first.wStartHour;
    start.wMinute = first.wStartMinute;
    return start;
}

bool Scheduler::getDays(bool& monday, bool& tuesday, bool& wednesday, bool& thursday, bool& friday, bool& saturday,
                        bool& sunday) {
    // With no task, every day is set and false is answered. When the trigger is unreadable or not
    // weekly, false is answered and the flags stay as the caller had them.
    if (!taskExists()) {
        monday = tuesday = wednesday = thursday = friday = saturday = sunday = true;
        return false;
    }
    TASK_TRIGGER first{};
    if (!readFirstTrigger(taskName, first) || first.TriggerType != TASK_TIME_TRIGGER_WEEKLY) return false;
    // Only the low eight bits are kept before each day's flag is tested.
    const unsigned mask = first.Type.Weekly.rgfDaysOfTheWeek & 0xFF;
    monday = mask & TASK_MONDAY;
    tuesday = mask & TASK_TUESDAY;
    wednesday = mask & TASK_WEDNESDAY;
    thursday = mask & TASK_THURSDAY;
    friday = mask & TASK_FRIDAY;
    saturday = mask & TASK_SATURDAY;
    sunday = mask & TASK_SUNDAY;
    return true;
}

void Scheduler::setDays(bool monday, bool tuesday, bool wednesday, bool thursday, bool friday, bool saturday,
                        bool sunday) {
    // Only the member trigger changes; nothing reaches the scheduler until createTask. With no day
    // chosen, the day mask is zero.
    trigger.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
    trigger.Type.Weekly.WeeksInterval = 1;
    trigger.Type.Weekly.rgfDaysOfTheWeek = (monday ? TASK_MONDAY : 0) | (tuesday ? TASK_TUESDAY : 0) |
                                           (wednesday ? TASK_WEDNESDAY : 0) | (thursday ? TASK_THURSDAY : 0) |
                                           (friday ? TASK_FRIDAY : 0) | (saturday ? TASK_SATURDAY : 0) |
                                           (sunday ? TASK_SUNDAY : 0);
}

bool Scheduler::deleteTask(std::u16string& error) {
    TaskScheduler* scheduler = TaskSchedulerPort::installed();
    if (!scheduler) {
        error = u"CoCreateInstance failed";
        return false;
    }
    if (failed(scheduler->deleteWorkItem(taskName))) {
        // Any failure is reported as the task not existing; without a language the error text is
        // empty.
        error = language ? language->getString(u"task_doesnt_exist") : std::u16string();
        return false;
    }
    return true;
}

bool Scheduler::createTask(std::u16string& error, SYSTEMTIME start) {
    // A double quote would end the argument early: the run would reach another printer or file.
    for (const std::u16string& argument : arguments_) {
        // This check runs first, before any work item is created.
        if (argument.find(u'"') != std::u16string::npos) {
            error = u"A printer name or file path of a task may not hold a double quote: " + argument;
            return false;
        }
    }
    TaskScheduler* scheduler = TaskSchedulerPort::installed();
    if (!scheduler) {
        error = u"CoCreateInstance failed";
        return false;
    }
    HRESULT result = S_OK;
    auto item = scheduler->newWorkItem(taskName, result);
    if (!item) {
        error = language ? language->getString(u"task_error") : std::u16string();
        return false;
    }
    // The task runs the feeder from the driver folder, with the quoted arguments built by
    // composeTask.
    item->setApplicationName(wformatN(260, u"%sJobFeeder4.exe", folders::driver()));
    item->setParameters(parameters);
    if (failed(item->setAccountInformation(u"", nullptr))) {
        error = u"setAccountInfo failed";
        return false;
    }
    std::uint16_t index = 0;
    if (failed(item->createTrigger(index))) {
        error = u"CreateTrigger failed";
        return false;
    }
    // The size and begin date are filled in only here, from start; the trigger type and days come
    // from the constructor or setDays.
    trigger.cbTriggerSize = sizeof(TASK_TRIGGER);
    trigger.wBeginYear = start.wYear;
    trigger.wBeginMonth = start.wMonth;
    trigger.wBeginDay = start.wDay;
    trigger.wStartHour = start.wHour;
    trigger.wStartMinute = start.wMinute;
    if (failed(item->setTrigger(index, trigger))) {
        error = u"Failed to set trigger";
        return false;
    }
    if (failed(item->queryPersistFile())) {
        error = u"failed QueryInterface";
        return false;
    }
    // The save result is kept so its code can be shown in hex in the error.
    result = item->save();
    if (failed(result)) {
        error = wformatN(260, u"Failed to save task. Error: 0x%lx", static_cast<std::uint32_t>(result));
        return false;
    }
    return true;
}
