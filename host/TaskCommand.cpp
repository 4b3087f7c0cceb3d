// qmx4 task add | delete | show: one weekly maintenance task of a printer, made and read through
// the scheduler classes of JobFeeder4, as its scheduler dialog does.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Preconditions.h"
#include "Command.h"
#include "PrinterTask.h"
#include "language/Language.h"
#include "platform/embedded/JobFile.h"
#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/Console.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"
#include "product/Product.h"
#include "settings/GlobalSettings.h"

namespace {

using namespace qmx;

// Monday first, matching the order of the seven arguments of setDays and getDays.
const char* const dayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// "Mon,Fri" into the seven days, Monday first; false for a name it does not know.
bool parseDays(const std::string& text, bool (&days)[7]) {
    // A day is only ever set, never cleared, so the caller must start from an all-false array.
    // Repeating a day is harmless. An empty text sets no day and still succeeds. "Mon,,Fri" fails
    // on the empty name between the commas, but a trailing comma in "Mon," yields no empty name.
    // Names are matched exactly, so "mon" is refused.
    std::stringstream list(text);
    for (std::string name; std::getline(list, name, ',');) {
        bool known = false;
        for (int i = 0; i < 7; ++i)
            if (name == dayNames[i]) days[i] = known = true;
        if (!known) {
            printErr("qmx4: \"%s\" is no day (Mon, Tue, Wed, Thu, Fri, Sat, Sun)\n", name);
            return false;
        }
    }
    return true;
}

// args[0] is "add"; then come the printer, the kind, the product file, the days and the start.
// Everything the user typed is checked before the printer is opened or any task is looked up.
int add(const std::vector<std::string>& args) {
    // PRINTER KIND PRODUCT_FILE DAYS "YYYY-MM-DD HH:MM"
    if (args.size() != 6) return usageError("task");
    // Checked against its schema first, as every product the suite loads.
    std::optional<std::u16string> absolute = absolutePath(args[3]);
    if (!absolute) return 2;
    const std::u16string& path = *absolute;
    Product product;
    // Any load result other than product_valid is refused, whatever its reason.
    if (product.load(path, Product::Check::schema) != Product::product_valid) {
        printErr("qmx4: %s is not a valid product definition\n", args[3]);
        return 1;
    }
    bool days[7] = {};
    auto start = parseLocalMinutes(args[5]);
    // The days are checked before the start time is reported on, so when both are wrong only the
    // days message appears.
    if (!parseDays(args[4], days)) return 1;
    if (!start) {
        printErr("qmx4: \"%s\" is no time of the form YYYY-MM-DD HH:MM\n", args[5]);
        return 1;
    }
    // The language is bound to the loaded product and set from the global settings before the
    // scheduler is built with both.
    Language language(&product);
    language.setLanguage(GlobalSettings().getLanguage());
    PrinterTask scheduler(args[2], fromUtf8(args[1]), &product, &language);
    // A scheduler that tests false gives status 2 and no message here.
    if (!scheduler) return 2;
    // Its program would fail on every run.
    if (!SpoolerPort::current().openPrinter(fromUtf8(args[1]))) {
        printErr(u"qmx4: %ws (see qmx4 printer list); no task was created\n", noPrinterText(fromUtf8(args[1])));
        return 1;
    }
    // An existing task is never overwritten; the message gives the delete command that clears the
    // way.
    if (scheduler->taskExists()) {
        printErr(u"qmx4: task \"%s\" exists already; to replace it, delete it first (qmx4 task delete \"%s\" %s) "
                 u"and add it again\n",
                 scheduler->taskName, args[1], args[2]);
        return 1;
    }

    scheduler->setDays(days[0], days[1], days[2], days[3], days[4], days[5], days[6]);
    // The start is written back in its fixed "YYYY-MM-DD HH:MM" layout, so the fields can be cut
    // at fixed offsets. The year is at 0, the month at 5, the day at 8, the hour at 11 and the
    // minute at 14, each two characters long except the four-digit year.
    std::string text = localMinutesText(*start);
    SYSTEMTIME at;
    at.wYear = static_cast<std::uint16_t>(std::stoi(text.substr(0, 4)));
    at.wMonth = static_cast<std::uint16_t>(std::stoi(text.substr(5, 2)));
    at.wDay = static_cast<std::uint16_t>(std::stoi(text.substr(8, 2)));
    at.wHour = static_cast<std::uint16_t>(std::stoi(text.substr(11, 2)));
    at.wMinute = static_cast<std::uint16_t>(std::stoi(text.substr(14, 2)));
    std::u16string error;
    if (!scheduler->createTask(error, at)) {
        printErr(u"qmx4: task \"%s\" was not created: %s\n", scheduler->taskName, error);
        return 1;
    }
    // The days are echoed as the user typed them, not read back from the task.
    printOut(u"Created task \"%s\": %s %s\n", scheduler->taskName, scheduler->parameters, args[4]);
    return 0;
}

int remove(const std::vector<std::string>& args) {
    if (args.size() != 3) return usageError("task");
    // Deleting needs only the task's name, so an empty product stands here, and show uses one the
    // same way.
    Product none;
    Language language;
    language.setLanguage(GlobalSettings().getLanguage());
    PrinterTask scheduler(args[2], fromUtf8(args[1]), &none, &language);
    if (!scheduler) return 2;
    std::u16string error;
    if (!scheduler->deleteTask(error)) {
        // The scheduler's own text says the task does not exist; one that is there may not be this user's to delete.
        HRESULT opened = E_FAIL;
        // When deleteTask fails but the task can still be activated, the task exists and the
        // failure is put down to ownership. When it cannot be activated, the scheduler's own error
        // text is printed. The HRESULT filled in by activate is not read.
        if (TaskSchedulerPort::current().activate(scheduler->taskName, opened))
            printErr(u"qmx4: task \"%s\" cannot be deleted by this user: %s is not theirs to change (it belongs to the "
                     u"machine folder's owner)\n",
                     scheduler->taskName, tasksFolder().string());
        else
            printErr(u"qmx4: task \"%s\": %s\n", scheduler->taskName, error);
        return 1;
    }
    printOut(u"Deleted task \"%s\"\n", scheduler->taskName);
    return 0;
}

int show(const std::vector<std::string>& args) {
    if (args.size() != 3) return usageError("task");
    Product none;
    // No language is passed, since show only reads the task.
    PrinterTask scheduler(args[2], fromUtf8(args[1]), &none, nullptr);
    if (!scheduler) return 2;
    if (!scheduler->taskExists()) {
        printOut(u"%s: no such task\n", scheduler->taskName);
        return 1;
    }
    bool d[7] = {};
    std::string days;
    // The days are joined with commas, Monday first, using the names parseDays accepts. If getDays
    // fails or finds no day, the task shows as not weekly.
    if (scheduler->getDays(d[0], d[1], d[2], d[3], d[4], d[5], d[6]))
        for (int i = 0; i < 7; ++i)
            if (d[i]) days += std::string(days.empty() ? "" : ",") + dayNames[i];
    SYSTEMTIME start = scheduler->getStartTime();
    printOut(u"%s: days %s, from %04u-%02u-%02u %02u:%02u\n", scheduler->taskName, days.empty() ? "(not weekly)" : days,
             start.wYear, start.wMonth, start.wDay, start.wHour, start.wMinute);
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) return usageError("task");
    // Each action gets args whole, so the argument counts in add, remove and show include the
    // action itself.
    if (args[0] == "add") return add(args);
    if (args[0] == "delete") return remove(args);
    if (args[0] == "show") return show(args);
    return usageError("task");
}

RegisterCommand reg({"task",
                     "add PRINTER head-clean|nozzle-check PRODUCT_FILE DAYS \"YYYY-MM-DD HH:MM\" | "
                     "delete PRINTER KIND | show PRINTER KIND",
                     "a printer's weekly maintenance task (DAYS like Mon,Fri): create, delete or show it", run});

}  // namespace
