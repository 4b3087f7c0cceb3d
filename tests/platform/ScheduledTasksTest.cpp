// The embedded machine's task scheduler: work-item files, when triggers fire, the platform's
// command-line rules, and starting programs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/embedded/CommandLine.h"
#include "platform/embedded/MachineTasks.h"
#include "platform/embedded/TriggerTimes.h"
#include "platform/ports/Process.h"
#include "platform/testing/FixedClock.h"
#include "support/TempMachine.h"

using namespace qmx::test;

using namespace qmx;
namespace fs = std::filesystem;

namespace {

// Builds a trigger that fires every week at hour:minute on the days in the mask, from the begin
// date on. The struct is value-initialised, so flags, end date and random minutes stay zero.
TASK_TRIGGER weekly(std::uint16_t days, int hour, int minute) {
    TASK_TRIGGER t{};
    t.cbTriggerSize = 48;
    t.wBeginYear = 2027, t.wBeginMonth = 1, t.wBeginDay = 4;
    t.wStartHour = hour, t.wStartMinute = minute;
    t.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
    t.Type.Weekly.WeeksInterval = 1;
    t.Type.Weekly.rgfDaysOfTheWeek = days;
    return t;
}

// value() throws std::bad_optional_access on any text parseLocalMinutes refuses, so a mistyped
// time makes the test fail loudly instead of reading as some default.
LocalMinutes at(const char* text) { return parseLocalMinutes(text).value(); }
// An empty optional prints as "never", so "no firing" compares as text just like a real time.
std::string text(std::optional<LocalMinutes> m) { return m ? localMinutesText(*m) : "never"; }

// Each test gets a fresh machine folder and a clock fixed at one instant. The created= entry of a
// saved item is taken from this clock.
struct MachineTasksTest : ::testing::Test {
    TempMachine machine;
    FixedClock clock{1798761600};  // 2027-01-01 00:00 UTC
    MachineTasks tasks;
    fs::path folder = machine.root() / "Windows/Tasks";

    // The trigger index starts at 9, so the check that createTrigger gives 0 proves the index was
    // written. queryPersistFile must succeed before save writes the .job file into folder.
    void save(const std::u16string& name, const TASK_TRIGGER& trigger) {
        HRESULT hr = E_FAIL;
        auto item = tasks.newWorkItem(name, hr);
        ASSERT_TRUE(item) << hr;
        item->setApplicationName(u"/opt/app");
        item->setParameters(u"\"a b\" c");
        item->setAccountInformation(u"", nullptr);
        std::uint16_t index = 9;
        ASSERT_EQ(item->createTrigger(index), S_OK);
        EXPECT_EQ(index, 0);
        ASSERT_EQ(item->setTrigger(index, trigger), S_OK);
        ASSERT_EQ(item->queryPersistFile(), S_OK);
        ASSERT_EQ(item->save(), S_OK);
    }
};

}  // namespace

// Blanks and tabs separate arguments, and quotes group text even inside a word. "" alone gives an
// empty argument, and inside quotes it gives a literal quote. Backslashes stay literal unless they
// stand before a quote: then each pair becomes one backslash, and an odd one escapes the quote, as
// in \\\" giving \". An unclosed quote runs to the end of the line.
TEST(CommandLineTest, ArgumentsSplitByThePlatformsRules) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> args;
    };
    for (const Case& c : std::vector<Case>{
             {u"", {}},
             {u"  a\tb  ", {u"a", u"b"}},
             {u"\"Studio 1\" \"/x/y z.prn\"", {u"Studio 1", u"/x/y z.prn"}},
             {u"a\"b c\"d", {u"ab cd"}},
             {u"\"\" x", {u"", u"x"}},
             {u"a\\\\b \\x", {u"a\\\\b", u"\\x"}},
             {u"\\\"q\\\" \"c:\\\\\"", {u"\"q\"", u"c:\\"}},
             {u"\"a \\\\\\\" b\"", {u"a \\\" b"}},
             {u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
             {u"\"open", {u"open"}},
         }) {
        EXPECT_EQ(splitCommandLine(c.line), c.args) << toUtf8(c.line);
    }
}

TEST(TriggerTimesTest, WeeklyDailyAndOnceTriggersFire) {
    TASK_TRIGGER monFri = weekly(TASK_MONDAY | TASK_FRIDAY, 14, 30);
    EXPECT_EQ(text(nextFiring(monFri, at("2026-12-31 10:00"))), "2027-01-04 14:30");  // not before the begin date
    // A time equal to a firing is not "after" it. From the begin Monday's 14:30 the answer is that
    // week's Friday, and after Friday's firing it is the next Monday.
    EXPECT_EQ(text(nextFiring(monFri, at("2027-01-04 14:29"))), "2027-01-04 14:30");
    EXPECT_EQ(text(nextFiring(monFri, at("2027-01-04 14:30"))), "2027-01-08 14:30");
    EXPECT_EQ(text(nextFiring(monFri, at("2027-01-08 15:00"))), "2027-01-11 14:30");

    TASK_TRIGGER everyOther = monFri;
    everyOther.Type.Weekly.WeeksInterval = 2;
    // Weeks count from the Sunday before the begin date. With an interval of 2, the week after the
    // first one is skipped, so the next firing is the Monday fourteen days after the begin day.
    EXPECT_EQ(text(nextFiring(everyOther, at("2027-01-08 15:00"))), "2027-01-18 14:30");

    TASK_TRIGGER daily = monFri;
    daily.TriggerType = TASK_TIME_TRIGGER_DAILY;
    daily.Type.Daily.DaysInterval = 3;
    // Daily every 3 days from the begin day: at 15:00 the begin day's 14:30 has passed, so the
    // next firing is three days later.
    EXPECT_EQ(text(nextFiring(daily, at("2027-01-04 15:00"))), "2027-01-07 14:30");

    TASK_TRIGGER once = monFri;
    once.TriggerType = TASK_TIME_TRIGGER_ONCE;
    EXPECT_EQ(text(nextFiring(once, at("2027-01-01 00:00"))), "2027-01-04 14:30");
    // A once trigger fires only at its begin date and time, so asking from that very minute leaves
    // nothing later.
    EXPECT_EQ(text(nextFiring(once, at("2027-01-04 14:30"))), "never");

    TASK_TRIGGER ended = monFri;
    ended.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
    ended.wEndYear = 2027, ended.wEndMonth = 1, ended.wEndDay = 7;
    // The end date is three days after the begin Monday. The Friday firing lies past it, so
    // nothing follows.
    EXPECT_EQ(text(nextFiring(ended, at("2027-01-04 14:30"))), "never");
    TASK_TRIGGER disabled = monFri;
    disabled.rgFlags = TASK_TRIGGER_FLAG_DISABLED;
    EXPECT_EQ(text(nextFiring(disabled, at("2027-01-01 00:00"))), "never");
    // An empty day mask never fires, and neither does an all-zero trigger.
    EXPECT_EQ(text(nextFiring(weekly(0, 14, 30), at("2027-01-01 00:00"))), "never");
    EXPECT_EQ(text(nextFiring(TASK_TRIGGER{}, at("2027-01-01 00:00"))), "never");  // no begin date
}

TEST(TriggerTimesTest, LongIntervalsFindTheSameFiringAsADayByDayWalk) {
    // The rule, day by day: weeks count from the Sunday before the begin date (2027-01-04).
    auto walk = [](const TASK_TRIGGER& t, LocalMinutes after) -> std::optional<LocalMinutes> {
        // Days are whole days (minutes / 1440). The week number is (day - sunday) / 7, and bit
        // (day - sunday) % 7 of the mask says whether that weekday fires, with Sunday as bit 0.
        // The bound reaches past 65535 weeks after the begin day, enough for the largest interval
        // tried.
        const LocalMinutes begin = at("2027-01-04 00:00") / 1440, sunday = begin - 1;
        for (LocalMinutes day = std::max(begin, after / 1440); day <= begin + 7 * 65536 + 7; ++day) {
            // Each firing is 870 minutes into its day (14:30). Example: daily with interval 3, day
            // = begin + 6 gives 6 % 3 == 0, so that day fires.
            const LocalMinutes firing = day * 1440 + 14 * 60 + 30;
            bool fires = t.TriggerType == TASK_TIME_TRIGGER_DAILY
                             ? (day - begin) % t.Type.Daily.DaysInterval == 0
                             : ((day - sunday) / 7) % t.Type.Weekly.WeeksInterval == 0 &&
                                   (t.Type.Weekly.rgfDaysOfTheWeek >> ((day - sunday) % 7) & 1);
            if (fires && firing > after) return firing;
        }
        return std::nullopt;
    };
    TASK_TRIGGER monFri = weekly(TASK_MONDAY | TASK_FRIDAY, 14, 30), sunSat = weekly(TASK_SUNDAY | TASK_SATURDAY, 14, 30);
    TASK_TRIGGER daily = monFri;
    daily.TriggerType = TASK_TIME_TRIGGER_DAILY;
    // 65535 is the largest value the 16-bit interval fields hold. With it, the next weekly firing
    // after the first week lies about 1256 years on. Each trigger is copied by value, so setting
    // its interval leaves monFri, sunSat and daily unchanged.
    for (std::uint16_t interval : {1, 2, 3, 7, 52, 65535}) {
        for (TASK_TRIGGER t : {monFri, sunSat, daily}) {
            if (t.TriggerType == TASK_TIME_TRIGGER_DAILY) t.Type.Daily.DaysInterval = interval;
            else t.Type.Weekly.WeeksInterval = interval;
            // The start times cover: before the begin date, exactly on a firing, just after a
            // Saturday firing, the midnight where the second week begins, and a much later year.
            for (const char* after : {"2026-01-01 00:00", "2027-01-04 14:30", "2027-01-09 15:00", "2027-01-10 00:00",
                                      "2027-12-31 23:59", "2100-06-15 14:30"})
                EXPECT_EQ(text(nextFiring(t, at(after))), text(walk(t, at(after)))) << interval << " after " << after;
        }
    }
}

// lastFiring(t, since, now) must equal the firings chained from since with nextFiring while they
// stay at or before now. So since is exclusive and now is inclusive.
TEST(TriggerTimesTest, TheLastFiringIsFoundWithoutWalkingThroughTheYearsBefore) {
    TASK_TRIGGER monFri = weekly(TASK_MONDAY | TASK_FRIDAY, 14, 30);
    TASK_TRIGGER everyThird = monFri;
    everyThird.Type.Weekly.WeeksInterval = 3;
    TASK_TRIGGER daily = monFri;
    daily.TriggerType = TASK_TIME_TRIGGER_DAILY;
    daily.Type.Daily.DaysInterval = 5;
    TASK_TRIGGER ended = daily;
    ended.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
    ended.wEndYear = 2027, ended.wEndMonth = 3, ended.wEndDay = 10;
    TASK_TRIGGER once = monFri;
    once.TriggerType = TASK_TIME_TRIGGER_ONCE;
    // The same answer as every firing walked through one by one.
    for (const TASK_TRIGGER& t : {monFri, everyThird, daily, ended, once}) {
        for (const char* now : {"2027-01-04 14:29", "2027-01-04 14:30", "2027-02-19 09:00", "2027-06-30 23:59", "2028-01-01 00:00"}) {
            std::optional<LocalMinutes> walked;
            // Each step asks for the firing strictly after the previous one. The loop stops at the
            // first firing past now, or when none remains, and keeps the last one reached.
            for (auto f = nextFiring(t, at("2026-12-01 00:00")); f && *f <= at(now); f = nextFiring(t, *f)) walked = f;
            EXPECT_EQ(text(lastFiring(t, at("2026-12-01 00:00"), at(now))), text(walked)) << now;
        }
    }
    // An item that says it was made in year 1 (a file written by hand) is decided at once.
    TASK_TRIGGER fromYearOne = daily;
    // A begin year of 1 puts about two thousand years of daily firings before now. The expected
    // answer is the day before the query day, because 14:30 on the query day is still after 14:00.
    fromYearOne.wBeginYear = 1;
    fromYearOne.Type.Daily.DaysInterval = 1;
    EXPECT_EQ(text(lastFiring(fromYearOne, at("0001-01-01 00:00"), at("2027-01-04 14:00"))), "2027-01-03 14:30");
    // With firings every 5 days, the end day is 65 days after the begin day, a multiple of 5. So
    // the end day itself fires, and it is the last firing however late now is.
    EXPECT_EQ(text(lastFiring(ended, at("0001-01-01 00:00"), at("9999-01-01 00:00"))), "2027-03-10 14:30");
    // The begin day's 14:30 equals since and does not count. The next firing, five days on at
    // 14:30, is one minute after now.
    EXPECT_EQ(text(lastFiring(daily, at("2027-01-04 14:30"), at("2027-01-09 14:29"))), "never");
}

// Only zero-padded "YYYY-MM-DD HH:MM" is read. A missing time, a day the month lacks, hour 24,
// unpadded fields, a T separator, trailing text and garbage all give nullopt.
TEST(TriggerTimesTest, TimesAreReadInOneFormOnly) {
    EXPECT_EQ(localMinutesText(at("2027-01-04 14:30")), "2027-01-04 14:30");
    for (const char* bad : {"2027-01-04", "2027-02-30 10:00", "2027-01-04 24:00", "2027-1-4 14:30", "2027-01-04T14:30",
                            "2027-01-04 14:30x", "x"})
        EXPECT_FALSE(parseLocalMinutes(bad)) << bad;
}

TEST_F(MachineTasksTest, AWorkItemIsAReadableFileThatReadsBackWhole) {
    TASK_TRIGGER trigger = weekly(0x22, 14, 30);
    trigger.wRandomMinutesInterval = 3;
    save(u"Studio 1 NozzleCheck", trigger);

    // The .job file is text with key=value lines: created= comes from the fixed clock and begin=
    // from the trigger.
    std::string file = readText(folder / "Studio 1 NozzleCheck.job");
    EXPECT_NE(file.find("application=/opt/app\n"), std::string::npos) << file;
    EXPECT_NE(file.find("parameters=\"a b\" c\n"), std::string::npos) << file;
    EXPECT_NE(file.find("begin=2027-01-04"), std::string::npos) << file;
    EXPECT_NE(file.find("created=2027-01-01"), std::string::npos) << file;

    HRESULT hr = E_FAIL;
    auto item = tasks.activate(u"Studio 1 NozzleCheck", hr);
    ASSERT_TRUE(item) << hr;
    std::u16string value;
    item->getApplicationName(value);
    EXPECT_EQ(value, u"/opt/app");
    item->getParameters(value);
    EXPECT_EQ(value, u"\"a b\" c");
    TASK_TRIGGER back{};
    ASSERT_EQ(item->getTrigger(0, back), S_OK);
    // Every byte of the trigger read back matches, random minutes included.
    EXPECT_EQ(std::memcmp(&back, &trigger, sizeof back), 0);
    // Only one trigger exists, so index 1 is out of range.
    EXPECT_EQ(item->getTrigger(1, back), E_INVALIDARG);

    // A second item of the same name is refused, before and at saving.
    EXPECT_FALSE(tasks.newWorkItem(u"Studio 1 NozzleCheck", hr));
    // The refusal comes already at newWorkItem, because the file exists.
    EXPECT_EQ(hr, hresultFromWin32(ERROR_FILE_EXISTS));
}

// late is made before any file of that name exists. Once another item is saved under the name,
// late's save fails and the file keeps the other item's application.
TEST_F(MachineTasksTest, ANewItemNeverReplacesOneSavedMeanwhile) {
    HRESULT hr = E_FAIL;
    auto late = tasks.newWorkItem(u"T", hr);
    ASSERT_TRUE(late);
    save(u"T", weekly(0x02, 8, 0));
    EXPECT_EQ(late->save(), hresultFromWin32(ERROR_FILE_EXISTS));
    EXPECT_NE(readText(folder / "T.job").find("/opt/app"), std::string::npos);
}

// Only .job files are listed, in name order, each with its ending. next answers S_OK when it fills
// the batch and S_FALSE when it gives fewer names, including none once every name has been given.
TEST_F(MachineTasksTest, NamesAreListedInBatchesWithTheirEnding) {
    for (const char16_t* name : {u"c", u"a", u"b"}) save(name, weekly(0x02, 8, 0));
    writeText(folder / "notes.txt", "not a task");
    HRESULT hr = E_FAIL;
    auto items = tasks.enumWorkItems(hr);
    ASSERT_TRUE(items);
    std::vector<std::u16string> names;
    EXPECT_EQ(items->next(2, names), S_OK);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a.job", u"b.job"}));
    EXPECT_EQ(items->next(2, names), S_FALSE);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"c.job"}));
    EXPECT_EQ(items->next(2, names), S_FALSE);
    EXPECT_TRUE(names.empty());
}

// hr starts at S_OK, so each E_INVALIDARG check shows newWorkItem set it. The refused names cover
// empty, parent references, either separator, a leading dot, a colon and a line break.
TEST_F(MachineTasksTest, NamesThatAreNoFileNameAndFilesThatAreNoItemAreRefused) {
    HRESULT hr = S_OK;
    for (const char16_t* name : {u"", u"..", u"../x", u"a/b", u".hidden", u"a\\b", u"x:y", u"line\nbreak"}) {
        EXPECT_FALSE(tasks.newWorkItem(name, hr)) << toUtf8(name);
        EXPECT_EQ(hr, E_INVALIDARG);
        EXPECT_FALSE(tasks.activate(name, hr));
        EXPECT_EQ(tasks.deleteWorkItem(name), E_INVALIDARG);
    }
    // "../x" must not have created a file one folder up.
    EXPECT_FALSE(fs::exists(machine.root() / "Windows/x.job"));

    EXPECT_FALSE(tasks.activate(u"missing", hr));
    EXPECT_EQ(hr, hresultFromWin32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(tasks.deleteWorkItem(u"missing"), hresultFromWin32(ERROR_FILE_NOT_FOUND));

    // A file that is unreadable text, one whose trigger line holds only a size, and one with an
    // unknown version each give SCHED_E_UNKNOWN_OBJECT_VERSION. deleteWorkItem still removes such
    // a file.
    for (const std::string& content : {std::string("garbage"), std::string("version=1\ntriggers=1\ntrigger.1=size=48\n"),
                                       std::string("version=7\ntriggers=0\n")}) {
        writeText(folder / "broken.job", content);
        EXPECT_FALSE(tasks.activate(u"broken", hr));
        EXPECT_EQ(hr, SCHED_E_UNKNOWN_OBJECT_VERSION) << content;
    }
    EXPECT_EQ(tasks.deleteWorkItem(u"broken"), S_OK);
    EXPECT_FALSE(fs::exists(folder / "broken.job"));
}

TEST(ProcessesTest, ProgramsGetTheirArgumentsAsTheyAreAndAnswerTheirExitCode) {
    Processes& processes = ProcessesPort::current();
    // run answers the program's own exit code.
    EXPECT_EQ(processes.run("/bin/sh", {"-c", "exit 7"}), 7);
    // No shell reads the arguments: quotes, blanks and $ reach the program unchanged.
    EXPECT_EQ(processes.run("/bin/sh", {"-c", "test \"$1\" = 'a \"b\" $HOME;' && test $# = 1", "sh", "a \"b\" $HOME;"}), 0);
    // A program that cannot be started gives -1.
    EXPECT_EQ(processes.run("/nonexistent/JobFeeder4.exe", {}), -1);
}
