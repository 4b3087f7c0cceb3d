// qmx4 task ... and qmx4 tasks: a printer's maintenance tasks as a person makes and reads them.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;
namespace fs = std::filesystem;

namespace {

class TaskCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(qmx4({"machine", "init"}).exitCode, 0); }
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }
    ProgramResult add(const std::string& printer, const std::string& kind, const std::string& days, const std::string& at) {
        return qmx4({"task", "add", printer, kind, product, days, at});
    }

    TempMachine machine;
    std::string product = (machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml").string();
};

}  // namespace

TEST_F(TaskCommand, AddShowListAndDelete) {
    ProgramResult made = add("Studio 1", "nozzle-check", "Mon,Fri", "2027-01-04 14:30");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(qmx4({"task", "show", "Studio 1", "nozzle-check"}).out,
              "Studio 1 NozzleCheck: days Mon,Fri, from 2027-01-04 14:30\n");
    EXPECT_EQ(qmx4({"task", "show", "Studio 1", "head-clean"}).exitCode, 1);

    ProgramResult again = add("Studio 1", "nozzle-check", "Sun", "2027-02-01 08:00");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("The maintenance task could not be created."), std::string::npos) << again.err;

    ProgramResult list = qmx4({"tasks"});
    EXPECT_NE(list.out.find("Studio 1 NozzleCheck\n  application  " + machine.root().string() +
                            "/Windows/System32/spool/drivers/w32x86/3/JobFeeder4.exe\n"),
              std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("  days         Mon Fri\n  start        2027-01-04 14:30\n"), std::string::npos) << list.out;

    EXPECT_EQ(qmx4({"task", "delete", "Studio 1", "nozzle-check"}).exitCode, 0);
    EXPECT_EQ(qmx4({"task", "delete", "Studio 1", "nozzle-check"}).exitCode, 1);
    EXPECT_EQ(qmx4({"tasks"}).out, "No scheduled tasks\n");
}

TEST_F(TaskCommand, WhatCannotBeScheduledIsRefusedAndNothingIsSaved) {
    EXPECT_EQ(add("P", "nozzle-check", "Mon,Someday", "2027-01-04 14:30").exitCode, 1);
    EXPECT_EQ(add("P", "nozzle-check", "Mon", "2027-01-04").exitCode, 1);
    EXPECT_EQ(add("P", "cleaning", "Mon", "2027-01-04 14:30").exitCode, 2);
    EXPECT_EQ(qmx4({"task", "add", "P", "nozzle-check", "/nonexistent.ovprod.xml", "Mon", "2027-01-04 14:30"}).exitCode, 1);
    ProgramResult quote = add("EPS\" \"/etc/passwd", "nozzle-check", "Mon", "2027-01-04 14:30");
    EXPECT_EQ(quote.exitCode, 1);
    EXPECT_NE(quote.err.find("double quote"), std::string::npos) << quote.err;
    ProgramResult slash = add("../../evil", "head-clean", "Mon", "2027-01-04 14:30");
    EXPECT_EQ(slash.exitCode, 1);
    EXPECT_EQ(qmx4({"tasks"}).out, "No scheduled tasks\n");
    EXPECT_EQ(qmx4({"tasks", "run-due", "--now", "tomorrow"}).exitCode, 2);
}

TEST_F(TaskCommand, ATriggerWhoseFieldsMakeNoTimeIsShownAsDamaged) {
    ASSERT_EQ(add("Studio 1", "nozzle-check", "Mon", "2027-01-04 14:30").exitCode, 0);
    const fs::path item = machine.root() / "Windows/Tasks/Studio 1 NozzleCheck.job";
    std::string text = readText(item);
    const std::size_t at = text.find("begin=2027-01-04");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 16, "begin=9999-99-99");
    writeText(item, text);
    ProgramResult list = qmx4({"tasks"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("  start        damaged (9999-99-99 14:30 is no time)"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("10007"), std::string::npos) << list.out;
}
