// JobFeeder4's scheduler mode: the dialog of a printer, run through the Qt adapter offscreen with a
// script of a user's steps, against a task scheduler in memory that is looked at after each step.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "jobfeeder/SchedulerApp.h"
#include "jobfeeder/SchedulerDialog.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/RecordingTaskScheduler.h"
#include "support/TempMachine.h"
#include "support/qt/QtTestScreen.h"
#include "support/TestValues.h"

using namespace qmx::test;

using namespace qmx;
using namespace scheduler_dialog;
namespace fs = std::filesystem;

namespace {

// The driver name the sample product is for; a printer on any other name, even one in another
// letter case, finds no product.
const std::u16string sampleDriver = u"Mutoh VJ-1618 QMX4";
// Task keys are this printer's name followed by a kind, so it is part of every key in tasks.items.
const std::u16string printer = u"Studio 1";
// 2027-01-04 (a Monday) 09:15:20 UTC.
constexpr std::int64_t mondayMorning = 1798761600 + 3 * 86400 + 9 * 3600 + 15 * 60 + 20;

// All seven TASK_ day flags, the days the dialog ticks when there is no nozzle-check task.
constexpr std::uint16_t everyDay = 0x7F;
constexpr std::uint16_t mondayAndFriday = TASK_MONDAY | TASK_FRIDAY;

const std::u16string successText = u"The maintenance tasks have been scheduled.";
const std::u16string deletionText = u"The maintenance tasks have been removed from the schedule.";

// What a weekly trigger says, to compare in one go.
struct Weekly {
    std::uint16_t days;
    int year, month, day, hour, minute;
    bool operator==(const Weekly&) const = default;
};
// Lets gtest print a Weekly when a comparison fails, with the day flags in hex.
std::ostream& operator<<(std::ostream& out, const Weekly& w) {
    return out << "days 0x" << std::hex << w.days << std::dec << " from " << w.year << "-" << w.month << "-" << w.day << " "
               << w.hour << ":" << w.minute;
}

class SchedulerDialogTest : public testing::Test {
protected:
    // Every test starts with the sample product, its presets, a printer on its driver and a
    // scheduler service that reports running, so the app gets as far as its dialog.
    SchedulerDialogTest() {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
        addPrinter(printer, sampleDriver);
        services.statuses = {RecordingServices::status(SERVICE_RUNNING)};
    }

    static void addPrinter(const std::u16string& name, const std::u16string& driver) {
        ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(name, driver, u"USB001"), SpoolerChange::done);
    }

    // Scheduler mode for the printer, with the steps run inside its dialog.
    void runScheduler(std::vector<DialogStep> steps, const std::u16string& printerName = printer) {
        // The driver is set up before run so that it can take over the dialog the app opens and
        // play the steps in it; afterwards it tells how many steps ran and whether the dialog was
        // still open.
        QtDialogDriver driver(qtScreen().dialogs(), std::move(steps));
        SchedulerApp().run(printerName);
        stepsRun = driver.stepsRun();
        leftOpen = driver.leftOpen();
    }

    // A task as it is stored, by its kind (" HeadClean", " NozzleCheck").
    bool exists(const char16_t* kind) const { return tasks.items.count(printer + kind) != 0; }
    Weekly trigger(const char16_t* kind) const {
        auto it = tasks.items.find(printer + kind);
        // A missing task, or one with other than exactly one trigger, answers a default Weekly
        // that no expected value matches.
        if (it == tasks.items.end() || it->second.triggers.size() != 1) return {};
        const TASK_TRIGGER& t = it->second.triggers[0];
        // Every trigger the dialog writes must be weekly and repeat every week.
        EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_WEEKLY);
        EXPECT_EQ(t.Type.Weekly.WeeksInterval, 1);
        return {t.Type.Weekly.rgfDaysOfTheWeek, t.wBeginYear, t.wBeginMonth, t.wBeginDay, t.wStartHour, t.wStartMinute};
    }
    // A task that was there before the dialog opened.
    void storeTask(const char16_t* kind, std::uint16_t days, const SYSTEMTIME& start) {
        TASK_TRIGGER t{};
        t.cbTriggerSize = sizeof(TASK_TRIGGER);
        t.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
        t.Type.Weekly.WeeksInterval = 1;
        t.Type.Weekly.rgfDaysOfTheWeek = days;
        t.wBeginYear = start.wYear, t.wBeginMonth = start.wMonth, t.wBeginDay = start.wDay;
        t.wStartHour = start.wHour, t.wStartMinute = start.wMinute;
        // The stored task runs JobFeeder4.exe with the quoted printer name as its parameters and
        // has the one trigger built above.
        tasks.items[printer + kind] = {u"JobFeeder4.exe", u"\"" + printer + u"\"", u"", {t}};
    }

    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> texts;
        // Every message box must be the scheduler's informational box without an owner; only the
        // texts are returned for comparison.
        for (const MessageBoxRequest& box : boxes.shown) {
            EXPECT_EQ(box.caption, u"QMX4 Scheduler");
            EXPECT_EQ(box.flags, MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(box.owner, nullptr);
            texts.push_back(box.text);
        }
        return texts;
    }

    // A copy of the sample product under another id, for the same driver.
    void installCopy(const std::string& id) const {
        fs::path products = machine.root() / "ProgramData/Orvane/QMX4/Products";
        fs::path presets = machine.root() / "ProgramData/Orvane/QMX4/Presets";
        std::string text = readText(products / "VJ1618-CMYK.ovprod.xml");
        // 9 is the length of <prod_id>, so from points at the first character of the id.
        auto from = text.find("<prod_id>") + 9;
        text.replace(from, text.find("</prod_id>") - from, id);
        writeText(products / (id + ".ovprod.xml"), text);
        fs::copy(products / "VJ1618-CMYK", products / id, fs::copy_options::recursive);
        std::string preset = readText(presets / "VJ1618-CMYK/default.ovpreset.xml");
        // 11 is the length of VJ1618-CMYK; the first place it appears in the default preset is
        // replaced.
        preset.replace(preset.find("VJ1618-CMYK"), 11, id);
        writeText(presets / id / "default.ovpreset.xml", preset);
    }

    TempMachine machine;
    CapturedConsole console;
    // A fixed time, so the start the dialog proposes when there is no nozzle-check task is known
    // in advance.
    FixedClock clock{mondayMorning};
    RecordingTaskScheduler tasks;
    RecordingServices services;
    // Keeps every message box across several runScheduler calls in one test.
    RecordingMessageBoxes boxes;
    std::size_t stepsRun = 0;
    bool leftOpen = false;
};

// Control ids of the day boxes, Monday first, in the order state writes them, so mondayAndFriday
// shows as x---x--.
constexpr int allDays[] = {1369, 1370, 1371, 1372, 1373, 1374, 1375};

// The switches, the day boxes and whether the schedule can be changed, as one text.
std::string state(DialogWindow& w) {
    std::string s = std::string(w.isChecked(nozzleCheckSwitch) ? "nozzle " : "") + (w.isChecked(headCleaningSwitch) ? "head " : "");
    s += "days ";
    for (int box : allDays) s += w.isChecked(box) ? "x" : "-";
    // enabled or disabled is written only when Monday, the start date and the start time agree; a
    // mixed state writes neither.
    s += w.isEnabled(monday) && w.isEnabled(startDate) && w.isEnabled(startTime) ? " enabled" : "";
    s += !w.isEnabled(monday) && !w.isEnabled(startDate) && !w.isEnabled(startTime) ? " disabled" : "";
    return s;
}

}  // namespace

TEST_F(SchedulerDialogTest, NoTaskAtOpening) {
    std::string opened;
    SYSTEMTIME date, time;
    std::u16string caption, monday, close;
    // The first step reads the dialog as it opened, and the second presses Esc to close it.
    runScheduler({[&](DialogProbe& p) {
                      DialogWindow& w = p.window();
                      opened = state(w);
                      date = w.dateTime(startDate);
                      time = w.dateTime(startTime);
                      monday = w.text(1369);
                      close = w.text(IDCANCEL);
                  },
                  [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_EQ(stepsRun, 2u);
    EXPECT_FALSE(leftOpen);
    // With no task every day is ticked, but the schedule cannot be changed.
    EXPECT_EQ(opened, "days xxxxxxx disabled");
    EXPECT_EQ(monday, u"Monday");
    EXPECT_EQ(close, u"Close");
    // The current UTC time, taken from the missing nozzle-check task.
    EXPECT_EQ(Weekly({0, date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute}), Weekly({0, 2027, 1, 4, 9, 15}));
    // Esc after no change stores no task and shows no message.
    EXPECT_TRUE(tasks.items.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SchedulerDialogTest, OnlyTheHeadCleaningTask) {
    storeTask(u" HeadClean", TASK_TUESDAY, at(2026, 5, 5, 7, 0));
    std::string opened;
    SYSTEMTIME date;
    runScheduler({[&](DialogProbe& p) {
                      opened = state(p.window());
                      date = p.window().dateTime(startDate);
                  },
                  [](DialogProbe& p) { p.pressEscape(); }});
    // The days and start are those of the missing nozzle-check task.
    EXPECT_EQ(opened, "head days xxxxxxx enabled");
    EXPECT_EQ(date.wYear, 2027);
    EXPECT_EQ(date.wDay, 4);
    EXPECT_EQ(trigger(u" HeadClean"), Weekly({TASK_TUESDAY, 2026, 5, 5, 7, 0}));  // untouched
}

TEST_F(SchedulerDialogTest, TheNozzleCheckTasksDaysAndStartAreShown) {
    storeTask(u" NozzleCheck", mondayAndFriday, at(2026, 11, 30, 14, 30));
    std::string opened;
    SYSTEMTIME date, time;
    runScheduler({[&](DialogProbe& p) {
                      opened = state(p.window());
                      date = p.window().dateTime(startDate);
                      time = p.window().dateTime(startTime);
                  },
                  [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_EQ(opened, "nozzle days x---x-- enabled");
    // The nozzle-check task's own start is shown, not the clock's.
    EXPECT_EQ(Weekly({0, date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute}), Weekly({0, 2026, 11, 30, 14, 30}));
}

TEST_F(SchedulerDialogTest, TickingTheNozzleCheckCreatesItsTaskWithTheShownDaysAndStart) {
    storeTask(u" HeadClean", everyDay, at(2026, 5, 5, 7, 0));
    std::vector<Weekly> head;
    // box is captured by value because the step outlives this call, while head is captured by
    // reference to collect the results.
    auto untick = [&](int box) {
        return [&, box](DialogProbe& p) {
            p.tick(box, false);
            head.push_back(trigger(u" HeadClean"));  // every day change re-creates the head cleaning at once
            EXPECT_FALSE(exists(u" NozzleCheck"));
        };
    };
    // Unticking Tuesday to Thursday, Saturday and Sunday leaves Monday and Friday; only the date
    // part of the first setDateTime and the time part of the second are used.
    runScheduler({untick(1370), untick(1371), untick(1372), untick(1374), untick(1375),
                  [&](DialogProbe& p) { p.setDateTime(startDate, at(2027, 2, 1, 0, 0)); },
                  [&](DialogProbe& p) { p.setDateTime(startTime, at(2000, 1, 1, 6, 15)); },
                  [&](DialogProbe& p) {
                      // By now the head cleaning carries the new days and both new start parts,
                      // before the nozzle check is switched on.
                      EXPECT_EQ(trigger(u" HeadClean"), Weekly({mondayAndFriday, 2027, 2, 1, 6, 15}));
                      p.tick(nozzleCheckSwitch, true);
                  },
                  [&](DialogProbe& p) { p.pressEscape(); }});
    // Five unticks, two start changes, the switch and Esc make 9 steps.
    EXPECT_EQ(stepsRun, 9u);
    // The first rebuild already uses the dialog's start, which comes from the clock, not the head
    // task's stored start.
    EXPECT_EQ(head.front(), Weekly({everyDay & ~TASK_TUESDAY, 2027, 1, 4, 9, 15}));
    EXPECT_EQ(head.back(), Weekly({mondayAndFriday, 2027, 1, 4, 9, 15}));
    EXPECT_EQ(trigger(u" NozzleCheck"), Weekly({mondayAndFriday, 2027, 2, 1, 6, 15}));
    const auto& nozzle = tasks.items.at(printer + u" NozzleCheck");
    // The parameters begin with the quoted printer name and a space, and they name the product.
    EXPECT_EQ(nozzle.parameters.substr(0, 11), u"\"Studio 1\" ");
    EXPECT_NE(nozzle.parameters.find(u"VJ1618-CMYK"), std::u16string::npos);
    EXPECT_TRUE(boxes.shown.empty());  // Esc: no message
}

TEST_F(SchedulerDialogTest, SwitchingOnAndOffThenOkSaysDeletedAndSwitchingOnSaysScheduled) {
    std::vector<std::string> states;
    runScheduler({[&](DialogProbe& p) {
                      p.tick(nozzleCheckSwitch, true);
                      // Switching on with no task stores every day, starting at the clock's
                      // minute.
                      EXPECT_EQ(trigger(u" NozzleCheck"), Weekly({everyDay, 2027, 1, 4, 9, 15}));
                      states.push_back(state(p.window()));
                  },
                  [&](DialogProbe& p) {
                      p.tick(nozzleCheckSwitch, false);
                      // Switching the only task off deletes it at once.
                      EXPECT_TRUE(tasks.items.empty());
                      states.push_back(state(p.window()));
                  },
                  [](DialogProbe& p) { p.click(IDOK); }});
    EXPECT_EQ(states, (std::vector<std::string>{"nozzle days xxxxxxx enabled", "days xxxxxxx disabled"}));
    // OK with no task left reports the deletion.
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{deletionText});

    runScheduler({[&](DialogProbe& p) {
                      p.tick(headCleaningSwitch, true);
                      EXPECT_TRUE(exists(u" HeadClean"));
                  },
                  [](DialogProbe& p) { p.click(IDOK); }});
    // boxes still holds the first run's message, so the second run adds the scheduled message
    // after it.
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{deletionText, successText}));
    EXPECT_FALSE(leftOpen);
}

TEST_F(SchedulerDialogTest, ADayChangeWithOnlyTheHeadCleaningOnRecreatesIt) {
    storeTask(u" HeadClean", everyDay, at(2026, 5, 5, 7, 0));
    runScheduler({[&](DialogProbe& p) {
                      p.tick(1371, false);  // Wednesday
                      EXPECT_FALSE(exists(u" NozzleCheck"));
                      // Only Wednesday is cleared, and the start becomes the dialog's, which comes
                      // from the clock since there is no nozzle-check task.
                      EXPECT_EQ(trigger(u" HeadClean"), Weekly({everyDay & ~TASK_WEDNESDAY, 2027, 1, 4, 9, 15}));
                  },
                  [](DialogProbe& p) { p.click(IDOK); }});
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{successText});
}

TEST_F(SchedulerDialogTest, ChangingOnlyTheTimeRecreatesTheTasksWithoutAMessage) {
    storeTask(u" HeadClean", TASK_SUNDAY, at(2026, 5, 5, 7, 0));
    storeTask(u" NozzleCheck", TASK_SUNDAY, at(2026, 5, 5, 7, 0));
    runScheduler({[&](DialogProbe& p) { p.setDateTime(startTime, at(2027, 1, 1, 22, 0)); },
                  [&](DialogProbe& p) {
                      // With a nozzle-check task present the dialog shows that task's start, so
                      // the new time keeps the stored date.
                      EXPECT_EQ(trigger(u" NozzleCheck"), Weekly({TASK_SUNDAY, 2026, 5, 5, 22, 0}));
                      EXPECT_EQ(trigger(u" HeadClean"), Weekly({TASK_SUNDAY, 2026, 5, 5, 22, 0}));
                      p.setDateTime(startDate, at(2027, 3, 15, 8, 0));  // then the date: 22:00 stays
                  },
                  [](DialogProbe& p) { p.click(IDOK); }});
    EXPECT_EQ(trigger(u" NozzleCheck"), Weekly({TASK_SUNDAY, 2027, 3, 15, 22, 0}));
    EXPECT_EQ(trigger(u" HeadClean"), Weekly({TASK_SUNDAY, 2027, 3, 15, 22, 0}));
    // OK after changing only the start shows no message, unlike OK after a switch or a day change.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SchedulerDialogTest, EscapeShowsNoMessageAndKeepsTheChanges) {
    runScheduler({[](DialogProbe& p) { p.tick(headCleaningSwitch, true); }, [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_TRUE(boxes.shown.empty());
    // The task made before Esc stays.
    EXPECT_TRUE(exists(u" HeadClean"));
    EXPECT_FALSE(leftOpen);
}

TEST_F(SchedulerDialogTest, TheProductWithTheHighestIndexIsUsed) {
    installCopy("ZZ-COPY");  // listed after VJ1618-CMYK, same driver
    runScheduler({[](DialogProbe& p) { p.tick(nozzleCheckSwitch, true); }, [](DialogProbe& p) { p.pressEscape(); }});
    const std::u16string& parameters = tasks.items.at(printer + u" NozzleCheck").parameters;
    // The nozzle-check parameters name the copy's product folder, so of two products for the same
    // driver the one listed later wins.
    EXPECT_NE(parameters.find(u"/ZZ-COPY/"), std::u16string::npos) << qmx::toUtf8(parameters);
}

TEST_F(SchedulerDialogTest, ADriverNameInOtherLetterCaseMatchesNoProduct) {
    addPrinter(u"Lower", u"mutoh vj-1618 qmx4");
    runScheduler({[](DialogProbe& p) { p.pressEscape(); }}, u"Lower");
    // No product matches, so the dialog never opens and no step runs.
    EXPECT_EQ(stepsRun, 0u);  // no dialog
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{
                              u"No installed product supports this printer. Install the product for this printer and try again."});
}

TEST_F(SchedulerDialogTest, AServiceThatCannotBeStartedIsReported) {
    // With the service stopped and its start failing, the app stops before the dialog.
    services.statuses = {RecordingServices::status(SERVICE_STOPPED)};
    services.startFails = true;
    runScheduler({[](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_EQ(stepsRun, 0u);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"Windows' scheduler service is not running.  You must start this "
                                                      u"service before using this utility."});
}

TEST_F(SchedulerDialogTest, TheDialogIsCentredAndDrawn) {
    DialogRect window, desktop, picture, mondayBox, expectedSwitch, nozzleSwitch;
    QImage image;
    runScheduler({[&](DialogProbe& p) {
                      window = p.window().windowRect();
                      desktop = p.window().desktopRect();
                      picture = p.controlRect(1005);
                      mondayBox = p.controlRect(1369);
                      nozzleSwitch = p.controlRect(nozzleCheckSwitch);
                      // The nozzle switch must sit at dialog units 6, 49, 70, 10, converted with
                      // the dialog's base units.
                      expectedSwitch = toPixels({6, 49, 70, 10}, p.baseUnits());
                      image = p.grab();
                  },
                  [](DialogProbe& p) { p.pressEscape(); }});
    // Centred when it was placed; the window's frame, known only once it is shown, may add a few pixels.
    EXPECT_NEAR(window.x + window.width / 2, desktop.x + desktop.width / 2, 4);
    EXPECT_NEAR(window.y + window.height / 2, desktop.y + desktop.height / 2, 4);
    EXPECT_EQ(nozzleSwitch, expectedSwitch);
    // Not blank: the picture and the Monday box's label differ from the dialog's background.
    QColor background = image.pixelColor(image.width() - 3, image.height() / 2);
    auto differing = [&](const DialogRect& r) {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) count += image.pixelColor(x, y) != background;
        return count;
    };
    // More than a quarter of the picture's pixels must differ from the background.
    EXPECT_GT(differing(picture), picture.width * picture.height / 4);
    // Only the right two thirds of the Monday box are counted.
    DialogRect label{mondayBox.x + mondayBox.width / 3, mondayBox.y, mondayBox.width * 2 / 3, mondayBox.height};
    EXPECT_GT(differing(label), 20);
}
