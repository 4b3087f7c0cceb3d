// qmx4 printer ...: administration of the embedded machine's printers, as a person runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace {

// Runs the qmx4 printer command as its own program against a temporary machine root, and checks
// exit codes and printed text. The tests add printers, set printer and job status by name or
// number, list printers and jobs, read a job's data back, and remove a printer with or without its
// scheduled tasks. Exit 0 marks success, 1 a missing, duplicate or empty name, and 2 an argument
// that cannot be parsed.
class PrinterCommand : public ::testing::Test {
protected:
    // Puts "printer" before the arguments, so each call runs qmx4 printer ... on this test's
    // machine root.
    ProgramResult qmx4(std::vector<std::string> args) {
        args.insert(args.begin(), "printer");
        return runProgram("qmx4", args, machine.root());
    }
    bool shows(const ProgramResult& r, const std::string& text) { return r.out.find(text) != std::string::npos; }

    // gtest builds a new fixture for each test, so every test starts on its own machine root.
    TempMachine machine;
};

// Holds a space, a non-ASCII letter and double quotes, so each command must carry such a name
// through unchanged, error text included.
const std::string name = "Büro \"A3\" Drucker";

}  // namespace

TEST_F(PrinterCommand, AddListSetStatusAndRemove) {
    EXPECT_EQ(qmx4({"add", name, "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    // A second add under the same name gives 1, as does an empty name.
    EXPECT_EQ(qmx4({"add", name, "other"}).exitCode, 1);
    EXPECT_EQ(qmx4({"add", "", "drv"}).exitCode, 1);

    // Names are taken in any case, with or without the PRINTER_STATUS_ prefix; 0x10 is PAPER_OUT,
    // so OFFLINE adds 0x80 to make 0x90.
    ProgramResult status = qmx4({"status", name, "paper_out+PRINTER_STATUS_OFFLINE"});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(status.out, "0x00000090 PAPER_OUT+OFFLINE\n");
    EXPECT_EQ(qmx4({"status", name, "PAPER_GONE"}).exitCode, 2);
    // A number is taken too, and it replaces the earlier status instead of adding to it: 0x90
    // becomes 0x10, as the listing shows.
    EXPECT_EQ(qmx4({"status", name, "0x10"}).out, "0x00000010 PAPER_OUT\n");

    ProgramResult list = qmx4({"list"});
    // No port was given on add, so the listing shows USB001.
    EXPECT_TRUE(shows(list, name + "\n  driver  Mutoh VJ-1618 QMX4\n  port    USB001\n  status  0x00000010 PAPER_OUT\n  jobs    0\n"))
        << list.out;

    EXPECT_EQ(qmx4({"remove", name}).exitCode, 0);
    ProgramResult gone = qmx4({"status", name});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.err.find("there is no printer \"" + name + "\""), std::string::npos);
}

TEST_F(PrinterCommand, JobsTheirStatusAndTheirData) {
    ASSERT_EQ(qmx4({"add", name, "drv", "LPT1:"}).exitCode, 0);
    // The explicit length 10 keeps the NUL byte and the byte after it, which a plain C string
    // would drop after 8 bytes; the job listing then shows size 10.
    writeText(machine.root() / "nozzle.prn", std::string("\x1b@nozzle\x00\xff", 10));
    ASSERT_EQ(runProgram("JobFeeder4", {name, (machine.root() / "nozzle.prn").string()}, machine.root()).exitCode, 0);

    EXPECT_EQ(qmx4({"job", name, "1", "PRINTING+BLOCKED_DEVQ"}).exitCode, 0);
    // Job 2 does not exist and gives 1; a job id that is not a number gives 2.
    EXPECT_EQ(qmx4({"job", name, "2", "0"}).exitCode, 1);
    EXPECT_EQ(qmx4({"job", name, "x", "0"}).exitCode, 2);
    ProgramResult jobs = qmx4({"jobs", name});
    EXPECT_TRUE(shows(jobs, "     1     1           10  RAW             0x00000210 PRINTING+BLOCKED_DEVQ"
                            "   Orvane Maintence Job\n"))
        << jobs.out;

    ProgramResult data = qmx4({"data", name, "1"});
    ASSERT_EQ(data.exitCode, 0);
    // data prints the path of a file holding the job's bytes, then a newline; the newline is cut
    // before the file is read.
    EXPECT_EQ(readText(data.out.substr(0, data.out.size() - 1)), readText(machine.root() / "nozzle.prn"));
    EXPECT_EQ(qmx4({"data", name, "2"}).exitCode, 1);
}

// A removed printer's maintenance tasks would fail on every run: they are named, or removed too.
TEST_F(PrinterCommand, RemoveNamesThePrintersTasksOrRemovesThemToo) {
    ASSERT_EQ(runProgram("qmx4", {"machine", "init"}, machine.root()).exitCode, 0);
    const std::string studio = "Studio 1";  // a task's printer name holds no double quote
    const std::string product = (machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml").string();
    ASSERT_EQ(qmx4({"add", studio, "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    for (const char* kind : {"head-clean", "nozzle-check"})
        ASSERT_EQ(runProgram("qmx4", {"task", "add", studio, kind, product, "Mon", "2027-01-04 14:30"}, machine.root()).exitCode, 0);
    // Without --with-tasks the removal still succeeds but names each remaining task on standard
    // error, with the command that deletes it.
    ProgramResult removed = qmx4({"remove", studio});
    EXPECT_EQ(removed.exitCode, 0);
    EXPECT_NE(removed.err.find("task \"" + studio + " HeadClean\" still sends to the removed printer"), std::string::npos)
        << removed.err;
    EXPECT_NE(removed.err.find("(qmx4 task delete \"" + studio + "\" nozzle-check)"), std::string::npos) << removed.err;

    ASSERT_EQ(qmx4({"add", studio, "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    ProgramResult withTasks = qmx4({"remove", studio, "--with-tasks"});
    EXPECT_EQ(withTasks.exitCode, 0) << withTasks.err;
    EXPECT_EQ(withTasks.err, "");
    EXPECT_NE(withTasks.out.find("Deleted task \"" + studio + " NozzleCheck\""), std::string::npos) << withTasks.out;
    EXPECT_EQ(runProgram("qmx4", {"tasks"}, machine.root()).out, "No scheduled tasks\n");
    // The printer is already gone, yet the misspelt flag gives 2: options are checked before the
    // printer is looked up.
    EXPECT_EQ(qmx4({"remove", studio, "--with-task"}).exitCode, 2);
}

TEST_F(PrinterCommand, AStandInDescriptionIsForAPrinterOfTheMachineOnly) {
    ASSERT_EQ(runProgram("qmx4", {"machine", "init"}, machine.root()).exitCode, 0);
    ProgramResult nobody = runProgram("qmx4", {"standin", "Nobody", "online=1"}, machine.root());
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_NE(nobody.err.find("there is no printer \"Nobody\""), std::string::npos) << nobody.err;
    EXPECT_FALSE(std::filesystem::exists(machine.root() / "Windows/System32/spool/drivers/w32x86/3/BidiStandIn/Nobody.txt"));
}
