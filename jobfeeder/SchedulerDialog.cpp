/*
 * Builds the scheduler dialog and the procedure that drives it. At opening, the procedure
 * localizes every text, centres the window and reads the days and start from the nozzle task. It
 * copies those days into both schedulers' triggers and sets each switch from whether its task
 * exists. Clicking a switch creates or deletes that one task. Changing a day or the start deletes
 * both tasks and recreates those whose switch is on. OK shows a message chosen by the last change;
 * Cancel only closes.
 */
#include "jobfeeder/SchedulerDialog.h"

#include <array>

#include "jobfeeder/HeadScheduler.h"
#include "jobfeeder/NozzleScheduler.h"
#include "language/Language.h"
#include "platform/ports/MessageBox.h"

using namespace qmx;
using namespace scheduler_dialog;

namespace {

// The same title as SchedulerApp's message boxes; it is used for the closing messages.
constexpr char16_t messageTitle[] = u"QMX4 Scheduler";

// The day boxes, Monday to Sunday.
constexpr std::array<int, 7> dayBoxes = {1369, 1370, 1371, 1372, 1373, 1374, 1375};

// Every text here is a placeholder that openDialog replaces from the language. The caption is
// blank padding until then. Cancel is created hidden, so OK is the visible way to close.
DialogTemplate makeTemplate() {
    using K = ControlKind;
    namespace S = ControlStyle;
    DialogTemplate d;
    d.module = u"JobFeeder4";
    d.id = dialogId;
    d.width = 248;
    d.height = 247;
    d.caption = wstring(33, u' ');  // replaced at opening
    d.fontName = u"Microsoft Sans Serif";
    d.fontPointSize = 8;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.oneAtATime = true;
    // Each entry gives id, kind, box, text and style; the picture also names its bitmap id.
    d.controls = {
        {picture, K::bitmap, {6, 7, 36, 33}, u"", 0, pictureId},
        {description, K::leftText, {83, 7, 143, 69},
         u"Enable this utility to schedule a regular maintence job.  Tintrail will automatically send the "
         u"maintenance job to the printer on the scheduled days."},
        {nozzleCheckSwitch, K::checkBox, {6, 49, 70, 10}, u"ENABLED"},
        {headCleaningSwitch, K::checkBox, {6, 64, 63, 10}, u"ENABLED"},
        {daysFrame, K::groupBox, {6, 77, 235, 80}, u"DAYS"},
        {1369, K::checkBox, {16, 90, 55, 16}, u"MONDAY"},
        {1370, K::checkBox, {92, 90, 55, 16}, u"TUESDAY"},
        {1371, K::checkBox, {168, 90, 55, 16}, u"WEDNESDAY"},
        {1372, K::checkBox, {16, 112, 55, 16}, u"THURSDAY"},
        {1373, K::checkBox, {92, 112, 55, 16}, u"FRIDAY"},
        {1374, K::checkBox, {168, 112, 55, 16}, u"SATURDAY"},
        {1375, K::checkBox, {16, 136, 55, 16}, u"SUNDAY"},
        {startFrame, K::groupBox, {6, 156, 235, 57}, u"START"},
        {startDateCaption, K::leftText, {27, 173, 50, 9}, u"START DATE"},
        {startTimeCaption, K::leftText, {137, 173, 60, 9}, u"START TIME"},
        {startDate, K::dateTimePicker, {14, 186, 89, 16}, u"", S::shortDate | S::rightAlign},
        {startTime, K::dateTimePicker, {132, 186, 86, 16}, u"", S::timeFormat | S::rightAlign},
        {IDOK, K::pushButton, {125, 222, 50, 14}, u"OK"},
        {IDCANCEL, K::pushButton, {189, 222, 50, 14}, u"CANCEL", S::hidden},
    };
    return d;
}

// Index 0 is Monday and 6 is Sunday, the same order as dayBoxes and as setDays' parameters.
std::array<bool, 7> shownDays(DialogWindow& dialog) {
    std::array<bool, 7> days{};
    for (std::size_t i = 0; i < days.size(); ++i) days[i] = dialog.isChecked(dayBoxes[i]);
    return days;
}

// This only changes the scheduler's in-memory trigger; a later createTask is what writes it.
void giveDays(Scheduler& scheduler, const std::array<bool, 7>& d) { scheduler.setDays(d[0], d[1], d[2], d[3], d[4], d[5], d[6]); }

// The day boxes and both pickers are usable exactly while at least one task exists.
void enableSchedule(DialogWindow& dialog, bool enabled) {
    for (int box : dayBoxes) dialog.enable(box, enabled);
    dialog.enable(startDate, enabled);
    dialog.enable(startTime, enabled);
}

// Asks the scheduler again instead of trusting the switches: create and delete results are
// ignored, so a failed create still leaves the schedule disabled.
void enableForExistingTasks(DialogWindow& dialog, const SchedulerDialogParams& params) {
    bool nozzleExists = params.nozzleScheduler->taskExists();
    bool headExists = params.headScheduler->taskExists();
    enableSchedule(dialog, nozzleExists || headExists);
}

// The start both tasks are created with: the time picker's value on the date picker's day.
SYSTEMTIME buildStart(DialogWindow& dialog) {
    // Hour, minute and second come from the time picker. Only year, month and day are taken from
    // the date picker.
    SYSTEMTIME start = dialog.dateTime(startTime);
    SYSTEMTIME date = dialog.dateTime(startDate);
    start.wYear = date.wYear;
    start.wMonth = date.wMonth;
    start.wDay = date.wDay;
    return start;
}

// The procedure of one open dialog: its parameters, its language and whether the last change
// created or deleted tasks (both false at opening).
class SchedulerDialog {
public:
    bool operator()(DialogWindow& dialog, const DialogMessage& message);

private:
    void openDialog(DialogWindow& dialog, SchedulerDialogParams* opened);
    void switchTask(DialogWindow& dialog, Scheduler& scheduler, int box);
    void replaceTasks(DialogWindow& dialog, bool noteCreation);
    void closeWithMessage(DialogWindow& dialog);
    void command(DialogWindow& dialog, int control);

    // Set by openDialog at init and null before it; every other handler depends on it.
    SchedulerDialogParams* params_ = nullptr;
    Language* language_ = nullptr;
    // Both are reset on each switch click, so only the latest change decides the closing message.
    bool tasksCreated = false;
    bool tasksDeleted = false;
};

// params_ and language_ are stored first, because everything below reads them.
void SchedulerDialog::openDialog(DialogWindow& dialog, SchedulerDialogParams* opened) {
    params_ = opened;
    language_ = opened->language;

    dialog.setCaption(language_->getString(u"scheduler_static_text"));
    dialog.setText(daysFrame, language_->getString(u"static_scheduler_daysOfWeek"));
    dialog.setText(startFrame, language_->getString(u"static_scheduler_start"));
    dialog.setText(startDateCaption, language_->getString(u"static_scheduler_startDate"));
    dialog.setText(startTimeCaption, language_->getString(u"static_scheduler_startTime"));
    static constexpr const char16_t* dayKeys[] = {u"static_scheduler_monday",   u"static_scheduler_tuesday",
                                                  u"static_scheduler_wednesday", u"static_scheduler_thursday",
                                                  u"static_scheduler_friday",   u"static_scheduler_saturday",
                                                  u"static_scheduler_sunday"};
    for (std::size_t i = 0; i < dayBoxes.size(); ++i) dialog.setText(dayBoxes[i], language_->getString(dayKeys[i]));
    dialog.setText(IDCANCEL, language_->getString(u"static_scheduler_exit"));
    dialog.setText(nozzleCheckSwitch, language_->getString(u"nozzle_check_static_text"));
    dialog.setText(headCleaningSwitch, language_->getString(u"head_cleaning_static_text"));
    dialog.setText(description, language_->getString(u"scheduler_description"));

    DialogRect desktop = dialog.desktopRect();
    DialogRect window = dialog.windowRect();
    // Centres the window. Example: a 1920-wide desktop at x 0 and a 500-wide window give x = (1920
    // − 500) / 2 = 710.
    dialog.moveTo(desktop.x + (desktop.width - window.width) / 2, desktop.y + (desktop.height - window.height) / 2);

    dialog.setBitmap(picture, pictureId);
    dialog.setIcon(iconId);

    // A missing task gives every day; a trigger that cannot be read leaves the days as preset
    // here: Sunday only.
    std::array<bool, 7> days{false, false, false, false, false, false, true};
    // Only the nozzle task's days are read; the head task takes the same days through giveDays
    // below.
    params_->nozzleScheduler->getDays(days[0], days[1], days[2], days[3], days[4], days[5], days[6]);
    for (std::size_t i = 0; i < dayBoxes.size(); ++i) dialog.setChecked(dayBoxes[i], days[i]);
    // Seeding both triggers means a switch turned on before any day box changes creates its task
    // with the shown days.
    giveDays(*params_->nozzleScheduler, days);
    giveDays(*params_->headScheduler, days);

    bool nozzleExists = params_->nozzleScheduler->taskExists();
    bool headExists = params_->headScheduler->taskExists();
    dialog.setChecked(nozzleCheckSwitch, nozzleExists);
    dialog.setChecked(headCleaningSwitch, headExists);
    enableSchedule(dialog, nozzleExists || headExists);

    // Both pickers show the nozzle task's start, or the current UTC time when it cannot be read.
    SYSTEMTIME start = params_->nozzleScheduler->getStartTime();
    dialog.setDateTime(startDate, start);
    dialog.setDateTime(startTime, start);
}

// A switch clicked: its task is created or deleted at once.
void SchedulerDialog::switchTask(DialogWindow& dialog, Scheduler& scheduler, int box) {
    tasksCreated = false;
    tasksDeleted = false;
    wstring error;  // the dialog shows no error text
    if (dialog.isChecked(box)) {
        // The result is ignored; enableForExistingTasks then checks whether the task really
        // exists.
        scheduler.createTask(error, buildStart(dialog));
        tasksCreated = true;
    } else {
        scheduler.deleteTask(error);
        tasksDeleted = true;
    }
    // The schedule stays usable while either task exists. Example: the head task on and the nozzle
    // task just deleted keeps it enabled.
    enableForExistingTasks(dialog, *params_);
}

// The days or the start changed: both tasks are replaced by ones with the new days and start;
// a task whose switch is off stays deleted. The deletions fail routinely for such tasks.
void SchedulerDialog::replaceTasks(DialogWindow& dialog, bool noteCreation) {
    wstring error;
    std::array<bool, 7> days = shownDays(dialog);
    // Both tasks are deleted whatever their switches show. Only checked switches get a new task
    // below.
    params_->nozzleScheduler->deleteTask(error);
    giveDays(*params_->nozzleScheduler, days);
    params_->headScheduler->deleteTask(error);
    giveDays(*params_->headScheduler, days);
    // One start, taken after both deletions, is shared by both new tasks.
    SYSTEMTIME start = buildStart(dialog);
    if (dialog.isChecked(nozzleCheckSwitch)) {
        params_->nozzleScheduler->createTask(error, start);
        // Picker changes arrive with noteCreation false, so they recreate tasks without setting
        // tasksCreated. tasksDeleted is left as it was.
        if (noteCreation) tasksCreated = true;
    }
    if (dialog.isChecked(headCleaningSwitch)) {
        params_->headScheduler->createTask(error, start);
        if (noteCreation) tasksCreated = true;
    }
}

void SchedulerDialog::closeWithMessage(DialogWindow& dialog) {
    // A creation takes precedence over a deletion when both flags are set; with neither set, the
    // dialog closes silently.
    if (tasksCreated)
        messageBox(nullptr, language_->getString(u"task_success"), messageTitle, MB_OK | MB_ICONINFORMATION);
    else if (tasksDeleted)
        messageBox(nullptr, language_->getString(u"task_deletion_success"), messageTitle, MB_OK | MB_ICONINFORMATION);
    dialog.end(IDOK);
}

void SchedulerDialog::command(DialogWindow& dialog, int control) {
    switch (control) {
    case nozzleCheckSwitch: switchTask(dialog, *params_->nozzleScheduler, nozzleCheckSwitch); break;
    case headCleaningSwitch: switchTask(dialog, *params_->headScheduler, headCleaningSwitch); break;
    // These are the dayBoxes ids, Monday to Sunday.
    case 1369: case 1370: case 1371: case 1372: case 1373: case 1374: case 1375:
    // A command from a picker recreates the tasks and sets tasksCreated; its date-time change does
    // the same without setting it.
    case startDate: case startTime: replaceTasks(dialog, true); break;
    case IDOK: closeWithMessage(dialog); break;
    case IDCANCEL: dialog.end(IDCANCEL); break;
    default: break;
    }
}

bool SchedulerDialog::operator()(DialogWindow& dialog, const DialogMessage& message) {
    switch (message.event) {
    // message.param is the SchedulerDialogParams pointer that SchedulerApp passes to runDialog.
    case DialogEvent::init: openDialog(dialog, static_cast<SchedulerDialogParams*>(message.param)); break;
    case DialogEvent::command: command(dialog, message.control); break;
    case DialogEvent::dateTimeChange:
        if (message.control == startDate || message.control == startTime) replaceTasks(dialog, false);
        break;
    default: break;
    }
    return false;
}

}  // namespace

// Built on the first call and reused afterwards.
const DialogTemplate& schedulerDialogTemplate() {
    static const DialogTemplate dialog = makeTemplate();
    return dialog;
}

// Each call gives a fresh SchedulerDialog with no params and both flags false.
DialogProc schedulerDialogProc() { return SchedulerDialog(); }
