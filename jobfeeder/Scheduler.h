#pragma once
// One weekly maintenance task of a printer in the machine's task scheduler: its work item's name
// and command line, whether it exists, its days and start, deleting and creating it. The two kinds
// are HeadScheduler and NozzleScheduler.
#include <string>
#include <vector>

#include "platform/ports/SystemTime.h"
#include "platform/ports/TaskScheduler.h"

class Language;
class Product;

class Scheduler {
public:
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Composes `taskName` and `parameters` for the printer and its product.
    virtual void prepareTask(std::u16string printerName, Product* product) = 0;

    // Whether the scheduler holds this task's work item; true when the scheduler cannot be asked.
    bool taskExists();
    // The begin date and start time of the task's trigger; the current UTC time when it cannot be read.
    qmx::SYSTEMTIME getStartTime();
    // The days of the task's weekly trigger. A task that does not exist: every day, false.
    bool getDays(bool& monday, bool& tuesday, bool& wednesday, bool& thursday, bool& friday, bool& saturday,
                 bool& sunday);
    // Makes `trigger` a weekly trigger on the days given; nothing is written to the scheduler.
    void setDays(bool monday, bool tuesday, bool wednesday, bool thursday, bool friday, bool saturday, bool sunday);
    bool deleteTask(std::u16string& error);
    // Saves a new work item with `trigger` from `start` on (year, month, day, hour and minute);
    // fails when the item exists already.
    bool createTask(std::u16string& error, qmx::SYSTEMTIME start);

    std::u16string parameters;
    std::u16string taskName;
    Language* language = nullptr;  // not owned
    qmx::TASK_TRIGGER trigger;

protected:
    explicit Scheduler(Language* language);
    ~Scheduler() = default;

    // Names the task after the printer ("PRINTER KIND") and quotes the printer name and the files
    // into the parameters: the spool-mode command line of JobFeeder4.
    void composeTask(const std::u16string& printerName, const char16_t* kind, std::vector<std::u16string> files);

private:
    bool isThisTask(const std::u16string& itemName) const;
    // The printer name and files, as composeTask was given them.
    std::vector<std::u16string> arguments_;
};
