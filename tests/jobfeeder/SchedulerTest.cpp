// The maintenance tasks of a printer against a task scheduler in memory that can fail any step.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "jobfeeder/HeadScheduler.h"
#include "jobfeeder/NozzleScheduler.h"
#include "language/Language.h"
#include "paths/Folders.h"
#include "platform/embedded/CommandLine.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingTaskScheduler.h"
#include "product/Product.h"
#include "support/TempMachine.h"

using namespace qmx;
namespace fs = std::filesystem;

namespace {

// 2027-01-04 (a Monday) 09:15:20 UTC.
constexpr std::int64_t mondayMorning = 1798761600 + 3 * 86400 + 9 * 3600 + 15 * 60 + 20;

class SchedulerTest : public ::testing::Test {
protected:
    // English is set, so the error texts below compare as English strings; the driver files are
    // installed first.
    SchedulerTest() {
        machine.installDriverFiles();
        language = std::make_unique<Language>();
        language->setLanguage(u"en");
    }

    // A product whose definition holds `body`.
    std::unique_ptr<Product> product(const std::string& body) {
        // Writes a definition with prod_id P1 around body and loads it; a failed load fails the
        // test.
        fs::path file = machine.root() / "ProgramData/Orvane/QMX4/Products/P1.ovprod.xml";
        writeText(file, "<ov_prod><prod_id>P1</prod_id>" + body + "</ov_prod>");
        auto p = std::make_unique<Product>();
        EXPECT_TRUE(p->loadDocument(wide(file), true));
        return p;
    }
    std::unique_ptr<Product> twoHeadCleanings() {
        // Both head cleaning file names hold a space, which puts the argument quoting to the test.
        return product(
            "<head_clean_prn name=\"Normal\"><filename>clean normal.prn</filename></head_clean_prn>"
            "<head_clean_prn name=\"Strong\"><filename>clean strong.prn</filename></head_clean_prn>"
            "<nozzle_check_prn><filename>nozzle.prn</filename></nozzle_check_prn>");
    }

    static SYSTEMTIME at(int year, int month, int day, int hour, int minute) {
        SYSTEMTIME t;
        t.wYear = year, t.wMonth = month, t.wDay = day, t.wHour = hour, t.wMinute = minute;
        t.wSecond = 42, t.wDayOfWeek = 3, t.wMilliseconds = 7;  // not used
        return t;
    }

    TempMachine machine;
    CapturedConsole console;
    // Fixed at mondayMorning, so the start time read for a missing task is known.
    FixedClock clock{mondayMorning};
    RecordingTaskScheduler scheduler;
    std::unique_ptr<Language> language;
};

void expectSameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    // Compares every byte, including wDayOfWeek, seconds and milliseconds, and prints the fields
    // on a mismatch.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.wYear << "-" << a.wMonth << "-" << a.wDay << " " << a.wHour << ":"
                                                << a.wMinute << ":" << a.wSecond << " dow " << a.wDayOfWeek;
}

}  // namespace

TEST_F(SchedulerTest, TaskNamesAndParametersAreTheSpoolModeCommandLine) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"Studio 1");
    EXPECT_EQ(head.taskName, u"Studio 1 HeadClean");
    // The printer comes first, then each cleaning path, each in double quotes; splitCommandLine
    // must give back the three parts unchanged.
    EXPECT_EQ(head.parameters, u"\"Studio 1\" \"" + p->getHeadCleanPath(0) + u"\" \"" + p->getHeadCleanPath(1) + u"\"");
    EXPECT_EQ(splitCommandLine(head.parameters),
              (std::vector<std::u16string>{u"Studio 1", p->getHeadCleanPath(0), p->getHeadCleanPath(1)}));

    NozzleScheduler nozzle(p.get(), language.get(), u"Studio 1");
    EXPECT_EQ(nozzle.taskName, u"Studio 1 NozzleCheck");
    EXPECT_EQ(nozzle.parameters, u"\"Studio 1\" \"" + p->getNozzleCheckPRN() + u"\"");

    auto none = product("");
    HeadScheduler bare(none.get(), language.get(), u"Studio 1");
    // A product with no cleaning files gives only the printer argument.
    EXPECT_EQ(bare.parameters, u"\"Studio 1\"");  // JobFeeder4 then starts in scheduler mode
}

TEST_F(SchedulerTest, BackslashesBeforeAClosingQuoteStayInTheirArgument) {
    auto p = twoHeadCleanings();
    // Under the usual command-line rule, backslashes before a quote escape it, so a trailing
    // backslash would otherwise swallow the closing quote. Each name must split back unchanged
    // next to the nozzle path.
    for (std::u16string printer : {u"EPS\\", u"\\\\server\\EPS\\\\", u"A\\B C"}) {
        NozzleScheduler nozzle(p.get(), language.get(), printer);
        EXPECT_EQ(splitCommandLine(nozzle.parameters), (std::vector<std::u16string>{printer, p->getNozzleCheckPRN()}))
            << toUtf8(nozzle.parameters);
    }
}

TEST_F(SchedulerTest, TheTriggerStartsDailyAndSetDaysMakesItWeekly) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"P");
    TASK_TRIGGER daily{};
    daily.TriggerType = TASK_TIME_TRIGGER_DAILY;
    daily.Type.Daily.DaysInterval = 1;
    // A byte comparison with a zeroed trigger shows every field other than the daily type and
    // interval starts at zero.
    EXPECT_EQ(std::memcmp(&head.trigger, &daily, sizeof daily), 0);

    struct Case {
        bool days[7];  // Monday to Sunday
        std::uint16_t mask;
    };
    // In the mask, Sunday is bit 0 and Monday bit 1, so Monday and Friday give 0x02 | 0x20 = 0x22,
    // Sunday alone 0x01, and all seven days 0x7F.
    for (const Case& c : {Case{{true, false, false, false, true, false, false}, 0x22},
                          Case{{false, false, false, false, false, false, true}, 0x01},
                          Case{{true, true, true, true, true, true, true}, 0x7F},
                          Case{{false, false, false, false, false, false, false}, 0x00}}) {
        head.setDays(c.days[0], c.days[1], c.days[2], c.days[3], c.days[4], c.days[5], c.days[6]);
        EXPECT_EQ(head.trigger.TriggerType, TASK_TIME_TRIGGER_WEEKLY);
        EXPECT_EQ(head.trigger.Type.Weekly.WeeksInterval, 1);
        EXPECT_EQ(head.trigger.Type.Weekly.rgfDaysOfTheWeek, c.mask);
    }
    // Setting days changes only the object's trigger; nothing reaches the scheduler.
    EXPECT_TRUE(scheduler.items.empty());  // nothing is written
}

TEST_F(SchedulerTest, CreateSavesTheWorkItemAndReadsBackItsDaysAndStart) {
    auto p = twoHeadCleanings();
    NozzleScheduler nozzle(p.get(), language.get(), u"Studio 1");
    nozzle.setDays(true, false, false, false, true, false, false);
    std::u16string error;
    ASSERT_TRUE(nozzle.createTask(error, at(2027, 1, 4, 14, 30))) << toUtf8(error);

    ASSERT_EQ(scheduler.items.count(u"Studio 1 NozzleCheck"), 1u);
    const auto& item = scheduler.items[u"Studio 1 NozzleCheck"];
    // The task runs JobFeeder4.exe from the driver folder, with no account set.
    EXPECT_EQ(item.application, folders::driver() + u"JobFeeder4.exe");
    EXPECT_EQ(item.parameters, nozzle.parameters);
    EXPECT_EQ(item.account, u"");
    ASSERT_EQ(item.triggers.size(), 1u);
    TASK_TRIGGER expected{};
    expected.cbTriggerSize = 48;
    expected.wBeginYear = 2027, expected.wBeginMonth = 1, expected.wBeginDay = 4;
    expected.wStartHour = 14, expected.wStartMinute = 30;
    expected.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
    expected.Type.Weekly.WeeksInterval = 1;
    expected.Type.Weekly.rgfDaysOfTheWeek = 0x22;
    // The saved trigger keeps only date, hour and minute: the seconds and weekday passed through
    // at() are absent from it.
    EXPECT_EQ(std::memcmp(&item.triggers[0], &expected, sizeof expected), 0);

    EXPECT_TRUE(nozzle.taskExists());
    SYSTEMTIME start;
    start.wYear = 2027, start.wMonth = 1, start.wDay = 4, start.wHour = 14, start.wMinute = 30;
    expectSameTime(nozzle.getStartTime(), start);
    // The days are preset to the opposite of the saved ones, so the comparison shows that getDays
    // overwrote each of them.
    bool d[7] = {false, true, true, true, false, true, true};
    EXPECT_TRUE(nozzle.getDays(d[0], d[1], d[2], d[3], d[4], d[5], d[6]));
    EXPECT_EQ(std::vector<bool>(d, d + 7), (std::vector<bool>{true, false, false, false, true, false, false}));

    // An existing item is never replaced: callers delete first.
    EXPECT_FALSE(nozzle.createTask(error, at(2028, 2, 2, 8, 0)));
    EXPECT_EQ(error, u"The maintenance task could not be created.");
    // The failed second create left the first trigger, from 2027, in place.
    EXPECT_EQ(scheduler.items[u"Studio 1 NozzleCheck"].triggers[0].wBeginYear, 2027);

    EXPECT_TRUE(nozzle.deleteTask(error));
    EXPECT_FALSE(nozzle.taskExists());
    // Deleting again reports that the task does not exist.
    EXPECT_FALSE(nozzle.deleteTask(error));
    EXPECT_EQ(error, u"The maintenance task does not exist.");
}

TEST_F(SchedulerTest, AMissingTaskReadsAsEveryDayFromNow) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"Studio 1");
    bool d[7] = {};
    // A missing task returns false and still sets all seven days to true.
    EXPECT_FALSE(head.getDays(d[0], d[1], d[2], d[3], d[4], d[5], d[6]));
    EXPECT_EQ(std::vector<bool>(d, d + 7), std::vector<bool>(7, true));

    SYSTEMTIME now;  // the clock's time, UTC
    now.wYear = 2027, now.wMonth = 1, now.wDay = 4, now.wDayOfWeek = 1, now.wHour = 9, now.wMinute = 15, now.wSecond = 20;
    // The start of a missing task is the clock's time in UTC, with weekday 1 for Monday and 20
    // seconds.
    expectSameTime(head.getStartTime(), now);
}

TEST_F(SchedulerTest, OnlyTheWholeItemNameIsTheTask) {
    auto p = twoHeadCleanings();
    HeadScheduler eps(p.get(), language.get(), u"EPS");
    // operator[] adds empty items whose names only contain or extend the task's name; neither of
    // them counts as the task.
    scheduler.items[u"XEPS HeadClean"];
    scheduler.items[u"EPS HeadClean 2"];
    EXPECT_FALSE(eps.taskExists());
    scheduler.items[u"EPS HeadClean"];
    EXPECT_TRUE(eps.taskExists());
}

TEST_F(SchedulerTest, ExistenceReadsTheNamesFiveAtATimeAndWritesEachOne) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"Z");
    // Seven names, read five per request, are expected to take three requests, and each name is
    // written out with ".job".
    for (char c = 'A'; c <= 'G'; ++c) scheduler.items[std::u16string(1, c)];
    console.out.clear();
    EXPECT_FALSE(head.taskExists());
    EXPECT_EQ(scheduler.batches, (std::vector<std::uint32_t>{5, 5, 5}));
    EXPECT_EQ(console.out, "A.job\nB.job\nC.job\nD.job\nE.job\nF.job\nG.job\n");
}

TEST_F(SchedulerTest, ATaskCountsAsExistingWhenTheSchedulerCannotBeAsked) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"Z");
    // If the items cannot be listed, the task reads as existing.
    scheduler.failures["enum"] = E_ACCESSDENIED;
    EXPECT_TRUE(head.taskExists());
    scheduler.failures.clear();

    // install returns the scheduler it replaces, which is put back at the end. With none
    // installed, the task reads as existing, and create and delete fail with the same text.
    TaskScheduler* installed = TaskSchedulerPort::install(nullptr);
    EXPECT_TRUE(head.taskExists());
    std::u16string error;
    EXPECT_FALSE(head.createTask(error, at(2027, 1, 4, 14, 30)));
    EXPECT_EQ(error, u"CoCreateInstance failed");
    error.clear();
    EXPECT_FALSE(head.deleteTask(error));
    EXPECT_EQ(error, u"CoCreateInstance failed");
    TaskSchedulerPort::install(installed);
}

TEST_F(SchedulerTest, EveryFailedStepOfCreationHasItsText) {
    auto p = twoHeadCleanings();
    struct Case {
        const char* step;
        HRESULT code;
        std::u16string text;
    };
    // Each failing step has its own text, and no item is left behind.
    for (const Case& c : {Case{"newWorkItem", E_OUTOFMEMORY, u"The maintenance task could not be created."},
                          Case{"setAccountInformation", E_ACCESSDENIED, u"setAccountInfo failed"},
                          Case{"createTrigger", E_OUTOFMEMORY, u"CreateTrigger failed"},
                          Case{"setTrigger", E_INVALIDARG, u"Failed to set trigger"},
                          Case{"queryPersistFile", E_NOINTERFACE, u"failed QueryInterface"},
                          Case{"save", E_ACCESSDENIED, u"Failed to save task. Error: 0x80070005"}}) {
        scheduler.failures = {{c.step, c.code}};
        HeadScheduler head(p.get(), language.get(), u"Studio 1");
        std::u16string error;
        EXPECT_FALSE(head.createTask(error, at(2027, 1, 4, 14, 30))) << c.step;
        EXPECT_EQ(error, c.text) << c.step;
        EXPECT_TRUE(scheduler.items.empty()) << c.step;
    }
    // A failed delete is reported as a task that does not exist.
    scheduler.failures = {{"delete", E_ACCESSDENIED}};
    HeadScheduler head(p.get(), language.get(), u"Studio 1");
    std::u16string error;
    EXPECT_FALSE(head.deleteTask(error));
    EXPECT_EQ(error, u"The maintenance task does not exist.");
}

TEST_F(SchedulerTest, AWorkItemThatCannotBeOpenedIsNamedByItsCode) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"Studio 1");
    // The item exists, so reading it gets as far as opening it.
    scheduler.items[u"Studio 1 HeadClean"];
    struct Case {
        HRESULT code;
        std::string line;
    };
    // Each code of a failed open prints its own line after the item's name; access denied prints
    // nothing after the name.
    for (const Case& c : {Case{hresultFromWin32(ERROR_FILE_NOT_FOUND), "Not found"}, Case{E_INVALIDARG, "Invalid arg"},
                          Case{E_OUTOFMEMORY, "Out of memory"}, Case{SCHED_E_UNKNOWN_OBJECT_VERSION, "unknown version"},
                          Case{E_ACCESSDENIED, ""}}) {
        scheduler.failures = {{"activate", c.code}};
        console.out.clear();
        // When the item cannot be opened, the days keep the values they had.
        bool d[7] = {true, false, true, false, true, false, true};
        EXPECT_FALSE(head.getDays(d[0], d[1], d[2], d[3], d[4], d[5], d[6]));
        EXPECT_EQ(std::vector<bool>(d, d + 7), (std::vector<bool>{true, false, true, false, true, false, true}));
        EXPECT_EQ(console.out, "Studio 1 HeadClean.job\n" + c.line);

        console.out.clear();
        // The start time falls back to the clock's date.
        EXPECT_EQ(head.getStartTime().wYear, 2027);  // the current time
        EXPECT_EQ(console.out, "Studio 1 HeadClean.job\n" + c.line);
    }
}

TEST_F(SchedulerTest, TheDaysOfADailyTaskAreNotRead) {
    auto p = twoHeadCleanings();
    HeadScheduler head(p.get(), language.get(), u"Studio 1");
    std::u16string error;
    // A task created without setDays stays daily. getDays then returns false and sets every day to
    // false, unlike a missing task, which reads as every day.
    ASSERT_TRUE(head.createTask(error, at(2027, 3, 1, 6, 5)));  // never set to weekly
    bool d[7] = {};
    EXPECT_FALSE(head.getDays(d[0], d[1], d[2], d[3], d[4], d[5], d[6]));
    EXPECT_EQ(std::vector<bool>(d, d + 7), std::vector<bool>(7, false));
}

TEST_F(SchedulerTest, APrinterNameOrPathWithADoubleQuoteIsRefused) {
    auto p = twoHeadCleanings();
    // A double quote in the printer name is refused, and the error names the printer and the
    // quote.
    HeadScheduler quotedPrinter(p.get(), language.get(), u"EPS\" \"/etc/passwd");
    std::u16string error;
    EXPECT_FALSE(quotedPrinter.createTask(error, at(2027, 1, 4, 14, 30)));
    EXPECT_NE(error.find(u"EPS\" \"/etc/passwd"), std::u16string::npos);
    EXPECT_NE(error.find(u"double quote"), std::u16string::npos);

    // A quote in the nozzle check path is refused in the same way, the error names the path, and
    // no item is saved.
    auto quotedPath = product("<nozzle_check_prn><filename>a\".prn</filename></nozzle_check_prn>");
    NozzleScheduler nozzle(quotedPath.get(), language.get(), u"EPS");
    error.clear();
    EXPECT_FALSE(nozzle.createTask(error, at(2027, 1, 4, 14, 30)));
    EXPECT_NE(error.find(quotedPath->getNozzleCheckPRN()), std::u16string::npos);
    EXPECT_TRUE(scheduler.items.empty());
}
