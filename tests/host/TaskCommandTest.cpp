// qmx4 task ... and qmx4 tasks: a printer's maintenance tasks as a person makes and reads them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;
namespace fs = std::filesystem;

namespace {

// Each test gets its own machine folder with "Studio 1" added in SetUp; an ASSERT there ends the
// test before its body runs if init or the printer add fails.
class TaskCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qmx4({"machine", "init"}).exitCode, 0);
        ASSERT_EQ(qmx4({"printer", "add", "Studio 1", "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    }
    // Runs the built qmx4 program against this test's machine root and gives back its exit code
    // and its out and err text.
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }
    // Task add takes its arguments in the order printer, kind, product file, days, start, and
    // every call made here uses the fixture's product file.
    ProgramResult add(const std::string& printer, const std::string& kind, const std::string& days, const std::string& at) {
        return qmx4({"task", "add", printer, kind, product, days, at});
    }

    TempMachine machine;
    // This member is declared after machine, so machine is already built when the path is formed
    // from its root; swapping the two members would read a root not yet constructed.
    std::string product = (machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml").string();
};

}  // namespace

TEST_F(TaskCommand, AddShowListAndDelete) {
    // The kind is given as nozzle-check and shown as NozzleCheck. The days stay comma-joined in
    // show, but tasks lists them joined by spaces.
    ProgramResult made = add("Studio 1", "nozzle-check", "Mon,Fri", "2027-01-04 14:30");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(qmx4({"task", "show", "Studio 1", "nozzle-check"}).out,
              "Studio 1 NozzleCheck: days Mon,Fri, from 2027-01-04 14:30\n");
    // A kind that has no task for the printer makes show exit 1 rather than print nothing.
    EXPECT_EQ(qmx4({"task", "show", "Studio 1", "head-clean"}).exitCode, 1);

    // A second task with the same printer and kind is refused even when its days and start differ,
    // and the message names the delete command that clears the way.
    ProgramResult again = add("Studio 1", "nozzle-check", "Sun", "2027-02-01 08:00");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("task \"Studio 1 NozzleCheck\" exists already; to replace it, delete it first "
                             "(qmx4 task delete \"Studio 1\" nozzle-check)"),
              std::string::npos)
        << again.err;

    // The listed application lies under this machine's root, so the stored path depends on where
    // the machine lives.
    ProgramResult list = qmx4({"tasks"});
    EXPECT_NE(list.out.find("Studio 1 NozzleCheck\n  application  " + machine.root().string() +
                            "/Windows/System32/spool/drivers/w32x86/3/JobFeeder4.exe\n"),
              std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("  days         Mon Fri\n  start        2027-01-04 14:30\n"), std::string::npos) << list.out;

    // A second delete finds nothing and exits 1, and the list then reports no tasks at all.
    EXPECT_EQ(qmx4({"task", "delete", "Studio 1", "nozzle-check"}).exitCode, 0);
    EXPECT_EQ(qmx4({"task", "delete", "Studio 1", "nozzle-check"}).exitCode, 1);
    EXPECT_EQ(qmx4({"tasks"}).out, "No scheduled tasks\n");
}

TEST_F(TaskCommand, WhatCannotBeScheduledIsRefusedAndNothingIsSaved) {
    // Printer P was never added, so these exit codes alone do not show which rule refused each
    // call. The kind cleaning is the only one answered with 2, and the list at the end shows that
    // no call left a task behind.
    EXPECT_EQ(add("P", "nozzle-check", "Mon,Someday", "2027-01-04 14:30").exitCode, 1);
    EXPECT_EQ(add("P", "nozzle-check", "Mon", "2027-01-04").exitCode, 1);
    EXPECT_EQ(add("P", "cleaning", "Mon", "2027-01-04 14:30").exitCode, 2);
    EXPECT_EQ(qmx4({"task", "add", "P", "nozzle-check", "/nonexistent.ovprod.xml", "Mon", "2027-01-04 14:30"}).exitCode, 1);
    // Printers of those names exist: the task's own rules refuse them.
    ASSERT_EQ(qmx4({"printer", "add", "EPS\" \"/etc/passwd", "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    ASSERT_EQ(qmx4({"printer", "add", "../../evil", "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    // A printer name holding a double quote is refused, and the error names that character.
    ProgramResult quote = add("EPS\" \"/etc/passwd", "nozzle-check", "Mon", "2027-01-04 14:30");
    EXPECT_EQ(quote.exitCode, 1);
    EXPECT_NE(quote.err.find("double quote"), std::string::npos) << quote.err;
    // Task files are named after the printer and kind inside Windows/Tasks, as the damaged-trigger
    // test shows, so a name with slashes is refused here.
    ProgramResult slash = add("../../evil", "head-clean", "Mon", "2027-01-04 14:30");
    EXPECT_EQ(slash.exitCode, 1);
    EXPECT_EQ(qmx4({"tasks"}).out, "No scheduled tasks\n");
    // A --now value that is no date and time is rejected as an argument, with exit 2.
    EXPECT_EQ(qmx4({"tasks", "run-due", "--now", "tomorrow"}).exitCode, 2);
}

TEST_F(TaskCommand, ATriggerWhoseFieldsMakeNoTimeIsShownAsDamaged) {
    ASSERT_EQ(add("Studio 1", "nozzle-check", "Mon", "2027-01-04 14:30").exitCode, 0);
    // Tasks are stored one file each, named by printer and kind, in the machine's Windows/Tasks
    // folder.
    const fs::path item = machine.root() / "Windows/Tasks/Studio 1 NozzleCheck.job";
    std::string text = readText(item);
    const std::size_t at = text.find("begin=2027-01-04");
    ASSERT_NE(at, std::string::npos) << text;
    // Sixteen characters cover begin= and the ten-character date, so only the date is swapped; the
    // 14:30 time is kept, and the damaged line quotes it.
    text.replace(at, 16, "begin=9999-99-99");
    writeText(item, text);
    ProgramResult list = qmx4({"tasks"});
    // A damaged trigger does not make the listing fail; it is reported in the start row instead.
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("  start        damaged (9999-99-99 14:30 is no time)"), std::string::npos) << list.out;
    // The bad date must be shown as written, not normalized into some other date.
    EXPECT_EQ(list.out.find("10007"), std::string::npos) << list.out;
}

// The systemd user timer: its two files name this machine and the program, whatever characters the
// machine's folder has, and systemd reads them as meant.
TEST_F(TaskCommand, TheTimerRunsTheRoundsOfThisMachine) {
    namespace fs = std::filesystem;
    // The folder name holds %, $ and spaces, and a unit file or the shell would otherwise read
    // each of these specially.
    const fs::path odd = machine.root() / "odd % machine $HOME";
    fs::create_directories(odd);
    const fs::path units = machine.root() / "config/systemd/user";
    std::string out;
    // Pointing XDG_CONFIG_HOME into the machine puts the units in config/systemd/user under the
    // root, not in the real user's configuration.
    const std::string env = "XDG_CONFIG_HOME='" + (machine.root() / "config").string() + "' ";
    auto run = [&](const std::string& arguments) {
        // Single quotes make the shell leave $HOME in the path literal. Output and errors both go
        // to out.txt, which is read back after each run.
        std::string command = "env " + env + "QMX4_MACHINE='" + odd.string() + "' '" + QMX4_BIN_DIR + "/qmx4' tasks timer " +
                              arguments + " >'" + (machine.root() / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        out = readText(machine.root() / "out.txt");
        // Gives the program's exit code, or -1 when it did not exit normally, so a crash never
        // matches an expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Before any install, show finds no timer and exits 1.
    EXPECT_EQ(run("show"), 1);
    ASSERT_EQ(run("install --files-only"), 0) << out;
    const std::string service = readText(units / "qmx4-tasks.service");
    // systemd expands % and $ in ExecStart, so the path must appear with them doubled as %% and
    // $$, and inside quotes because of its spaces.
    EXPECT_NE(service.find("ExecStart=/usr/bin/systemd-run --user --collect --quiet \"--setenv=QMX4_MACHINE=" +
                           (machine.root() / "odd %% machine $$HOME").string() + "\" \"" + QMX4_BIN_DIR +
                           "/qmx4\" tasks run-due\n"),
              std::string::npos)
        << service;
    // The timer fires at second 00 of every minute.
    EXPECT_NE(readText(units / "qmx4-tasks.timer").find("OnCalendar=*-*-* *:*:00\n"), std::string::npos);
    EXPECT_EQ(run("show"), 0);
    EXPECT_NE(out.find("qmx4-tasks.timer:\n"), std::string::npos) << out;

    // Without systemd-analyze the verification is skipped with a printed notice, and the test
    // still passes.
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) {
        std::cout << "[ SKIPPED  ] systemd-analyze verify: systemd-analyze is not installed (Debian package systemd)\n";
    } else {
        std::string verify = "systemd-analyze verify '" + (units / "qmx4-tasks.service").string() + "' '" +
                             (units / "qmx4-tasks.timer").string() + "' >'" + (machine.root() / "verify.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(verify.c_str()), 0) << readText(machine.root() / "verify.txt");
    }

    EXPECT_EQ(run("remove --files-only"), 0) << out;
    EXPECT_FALSE(fs::exists(units / "qmx4-tasks.service"));
    EXPECT_FALSE(fs::exists(units / "qmx4-tasks.timer"));
    // Removing a second time finds no files and exits 1; install with --now is rejected as an
    // argument, with exit 2.
    EXPECT_EQ(run("remove --files-only"), 1);
    EXPECT_EQ(run("install --now"), 2);
}

TEST_F(TaskCommand, ATaskForAPrinterTheSpoolerDoesNotKnowIsRefused) {
    ProgramResult unknown = add("Nobody", "head-clean", "Mon", "2027-01-04 14:30");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("there is no printer \"Nobody\""), std::string::npos) << unknown.err;
    EXPECT_EQ(qmx4({"tasks"}).out, "No scheduled tasks\n");
}

// A machine named by a relative path: the task's program is stored with its full path, so that a
// run from any other folder starts it.
TEST_F(TaskCommand, ARelativeMachinePathIsStoredInFull) {
    // The shell moves to the machine's parent folder, and QMX4_MACHINE gets only the folder's
    // name, a path relative to that folder.
    const std::string command = "cd '" + machine.root().parent_path().string() + "' && QMX4_MACHINE='" +
                                machine.root().filename().string() + "' '" + QMX4_BIN_DIR + "/qmx4' task add 'Studio 1' " +
                                "nozzle-check '" + product + "' Mon '2027-01-04 14:30' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string item = readText(machine.root() / "Windows/Tasks/Studio 1 NozzleCheck.job");
    // The stored program path must begin at the absolute root, not at the relative name.
    EXPECT_NE(item.find("=" + machine.root().string() + "/Windows/System32/spool/drivers/w32x86/3/JobFeeder4.exe\n"),
              std::string::npos)
        << item;
}

TEST_F(TaskCommand, AServiceThatCannotStartSaysItsStateAndWhatToDo) {
    // The Schedule service is put into start-pending with the given number, a state from which
    // start is refused.
    ASSERT_EQ(qmx4({"service", "Schedule", "start-pending", "30000"}).exitCode, 0);
    ProgramResult start = qmx4({"service", "Schedule", "start"});
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_NE(start.err.find("service \"Schedule\" is start pending, and only a stopped service can be started: stop it "
                             "first (qmx4 service Schedule stop), then start it"),
              std::string::npos)
        << start.err;
    // Only after a stop does start succeed and print the running state.
    ASSERT_EQ(qmx4({"service", "Schedule", "stop"}).exitCode, 0);
    EXPECT_EQ(qmx4({"service", "Schedule", "start"}).out, "Schedule: running\n");
}
