// JobFeeder4 as its callers start it: a separate process on the embedded machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/embedded/EmbeddedSpooler.h"
#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx;
namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

// Every test queues to this name, and the -v messages quote it.
const std::string printer = "Mutoh VJ-1618 QMX4";

class JobFeederProgram : public ::testing::Test {
protected:
    // Each test adds the printer on a USB port before any run, so the printer exists but has no
    // network address.
    void SetUp() override { ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(fromUtf8(printer), fromUtf8(printer), u"USB001"), SpoolerChange::done); }

    // ProgramResult carries the exit code and both output streams, compared separately or together
    // below.
    ProgramResult run(const std::vector<std::string>& args) { return runProgram("JobFeeder4", args, machine.root()); }

    // A file of `size` bytes whose content tells it apart; its path.
    std::string file(const std::string& relative, std::size_t size, unsigned seed = 0) {
        std::string bytes(size, '\0');
        // Byte i is i*7 + seed*13 + i/256, cut to a char: with seed 1 the first bytes are 13, 20,
        // 27. The seed shifts every byte, and the i/256 term keeps 256-byte stretches from
        // repeating, so jobs from different files compare unequal.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + seed * 13 + (i >> 8));
        writeText(machine.root() / relative, bytes);
        return (machine.root() / relative).string();
    }

    // The bytes of every job in the printer's queue, in queue order.
    std::vector<std::string> queuedBytes(const std::string& name = printer) {
        EmbeddedSpooler spooler;
        std::vector<JobInfo2> jobs;
        auto handle = spooler.openPrinter(fromUtf8(name));
        // EXPECT rather than ASSERT: a missing printer gives a failure and an empty list, not an
        // abort.
        EXPECT_TRUE(handle && handle->enumJobs(0, 100000, jobs));
        std::vector<std::string> bytes;
        for (const JobInfo2& job : jobs) {
            EXPECT_EQ(job.documentName, u"Orvane Maintence Job");
            EXPECT_EQ(job.dataType, u"RAW");
            EXPECT_EQ(job.status, 0u);
            EXPECT_EQ(job.totalPages, 1u);
            // Each job's metadata is checked, then its spool data is read back by job id for a
            // byte-for-byte comparison.
            bytes.push_back(readText(toUtf8(EmbeddedSpoolerAdmin().jobDataPath(fromUtf8(name), job.jobId))));
        }
        return bytes;
    }

    static std::vector<std::string> sorted(std::vector<std::string> v) {
        // Sorting makes the comparison independent of the order in which jobs reach the queue.
        std::sort(v.begin(), v.end());
        return v;
    }

    TempMachine machine;
};

}  // namespace

TEST_F(JobFeederProgram, ArgumentCountChoosesTheMode) {
    ProgramResult none = run({});
    // 255 is -1 as the low byte of the process status; no arguments prints nothing.
    EXPECT_EQ(none.exitCode, 255);  // -1
    EXPECT_EQ(none.out + none.err, "");

    // Without a display the scheduler cannot show its dialog: one line says so.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(display);
    ProgramResult scheduler = run({printer});
    EXPECT_EQ(scheduler.exitCode, 0);
    EXPECT_EQ(scheduler.out,
              "JobFeeder4: the maintenance scheduler needs a desktop session (no display found); qmx4 tasks lists the "
              "scheduled tasks\n");
    EXPECT_EQ(scheduler.err, "");
    EXPECT_TRUE(queuedBytes().empty());
}

// The program's plugins are looked for beside it only: a copy of the program in a folder of its
// own still sends jobs (spool mode needs none), and its scheduler names the plugin it lacks.
TEST_F(JobFeederProgram, SpoolModeNeedsNoPluginAndAMissingPluginIsNamed) {
    const fs::path bin = machine.root() / "elsewhere" / "bin";
    fs::create_directories(bin);
    // A copy outside the build tree shows that plugins are looked for only relative to the
    // program, in ../lib beside the copy. Spool mode still sends the job, while the scheduler
    // exits 1 and names the path it tried.
    fs::copy_file(fs::path(QMX4_BIN_DIR) / "JobFeeder4", bin / "JobFeeder4");
    std::string a = file("a.prn", 30000, 1);
    ProgramResult sent = runProgram((bin / "JobFeeder4").string(), {printer, a}, machine.root());
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(queuedBytes(), std::vector<std::string>{readText(a)});

    ProgramResult scheduler = runProgram((bin / "JobFeeder4").string(), {printer}, machine.root());
    EXPECT_EQ(scheduler.exitCode, 1);
    const std::string missing = (machine.root() / "elsewhere" / "lib" / "libJobFeeder4Scheduler.so.4").string();
    EXPECT_NE(scheduler.err.find("JobFeeder4: the plugin " + missing + " is missing or cannot be loaded; install the "
                                 "Debian package qmx4 again"),
              std::string::npos)
        << scheduler.err;
}

// On a desktop the scheduler's window waits for its user (here: until `timeout` ends it). What the
// libraries say on the way shows only with -v.
TEST_F(JobFeederProgram, TheSchedulerKeepsTheLibrariesDiagnosticsToItselfUnlessAsked) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string program = std::string(QMX4_BIN_DIR) + "/JobFeeder4";
    // timeout 3 ends the offscreen window. Only whether anything was printed is compared, not the
    // exit codes.
    ProgramResult quiet = runProgram("/usr/bin/timeout", {"3", program, printer}, machine.root());
    ProgramResult verbose = runProgram("/usr/bin/timeout", {"3", program, "-v", printer}, machine.root());
    ::unsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_NE(verbose.out + verbose.err, "");
}

TEST_F(JobFeederProgram, EachFileBecomesAJobAndAMissingOneIsSkipped) {
    // b has 0 bytes and still becomes a job; the missing path between the two is skipped silently
    // with exit 0.
    std::string a = file("a.prn", 25000, 1), b = file("b.prn", 0, 2);
    ProgramResult r = run({printer, a, (machine.root() / "missing.prn").string(), b});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(sorted(queuedBytes()), sorted({readText(a), readText(b)}));
}

TEST_F(JobFeederProgram, PathsAreTakenVerbatim) {
    // Percent signs, format-like sequences, blanks, quotes and a non-ASCII letter must reach the
    // file system untouched.
    std::string percent = file("folder with blanks/100% nozzle %s %ws %n.prn", 3000, 3);
    std::string blanks = file("Düsen test/head clean \"1\".prn", 12345, 4);
    EXPECT_EQ(run({printer, percent, blanks}).exitCode, 0);
    EXPECT_EQ(sorted(queuedBytes()), sorted({readText(percent), readText(blanks)}));
}

TEST_F(JobFeederProgram, PrinterInErrorTakesNoJob) {
    std::string a = file("a.prn", 100);
    // PAPER_OUT puts the printer in error: exit 1 and an empty queue.
    EmbeddedSpoolerAdmin().setPrinterStatus(fromUtf8(printer), PRINTER_STATUS_PAPER_OUT);
    EXPECT_EQ(run({printer, a}).exitCode, 1);
    EXPECT_TRUE(queuedBytes().empty());
}

TEST_F(JobFeederProgram, OnlyAPrintingBlockedJobStopsTheRun) {
    std::string a = file("a.prn", 100);
    ASSERT_EQ(run({printer, a}).exitCode, 0);
    EmbeddedSpooler spooler;
    std::vector<JobInfo2> jobs;
    spooler.openPrinter(fromUtf8(printer))->enumJobs(0, 10, jobs);
    ASSERT_EQ(jobs.size(), 1u);

    // BLOCKED_DEVQ alone does not stop a run (exit 0); with PRINTING added, the run exits 1. The
    // final count of 2 shows that this last run queued nothing.
    EmbeddedSpoolerAdmin().setJobStatus(fromUtf8(printer), jobs[0].jobId, JOB_STATUS_BLOCKED_DEVQ);
    EXPECT_EQ(run({printer, a}).exitCode, 0);
    EmbeddedSpoolerAdmin().setJobStatus(fromUtf8(printer), jobs[0].jobId, JOB_STATUS_PRINTING | JOB_STATUS_BLOCKED_DEVQ);
    EXPECT_EQ(run({printer, a}).exitCode, 1);

    spooler.openPrinter(fromUtf8(printer))->enumJobs(0, 10, jobs);
    EXPECT_EQ(jobs.size(), 2u);
}

TEST_F(JobFeederProgram, UnknownPrinterGetsNoJob) {
    ProgramResult r = run({"No such printer", file("a.prn", 100)});
    EXPECT_EQ(r.exitCode, 0);
    // An unknown printer still exits 0, and no .job file appears anywhere under the root.
    for (const auto& entry : fs::recursive_directory_iterator(machine.root()))
        EXPECT_NE(entry.path().extension(), ".job") << entry.path();
}

TEST_F(JobFeederProgram, CommandLinesThatDoNotFitTheJobTableAreRefusedWhole) {
    std::string a = file("a.prn", 100);
    // A path of exactly 259 characters fits; one more does not.
    std::string folder = (machine.root() / "d").string() + "/";
    // The name length is folder.size() + 4 short of 259, so with ".prn" the whole path is exactly
    // 259 characters; tooLong swaps ".prn" for "q.prn", one character more.
    std::string fits = file("d/" + std::string(259 - folder.size() - 4, 'p') + ".prn", 10);
    ASSERT_EQ(fits.size(), 259u);
    std::string tooLong = fits.substr(0, fits.size() - 4) + "q.prn";

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<std::string> many{printer};
    // The printer plus 1001 copies of one file, one over the per-run limit.
    many.insert(many.end(), 1001, a);
    // A lone 0xE9 byte is not valid UTF-8, so the check on argument 3 fails.
    const Case cases[] = {
        {many, "1001 files given, but one run sends at most 1000"},
        {{printer, a, tooLong}, "has 260 characters, at most 259 fit"},
        {{std::string(220, 'N'), a}, "has 220 characters, at most 219 fit"},
        {{printer, a, (machine.root() / "caf\xE9.prn").string()}, "argument 3 is not UTF-8 text"},
    };
    // Every refused line leaves the queue empty and says "nothing was sent": all arguments are
    // checked before any job is started.
    for (const Case& c : cases) {
        ProgramResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 255) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was sent"), std::string::npos) << r.err;
        EXPECT_TRUE(queuedBytes().empty());
    }

    // The longest printer name and path that fit go through.
    std::string longName = std::string(218, 'N') + "\xC3\xA9";  // 219 wide characters
    ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(fromUtf8(longName), u"drv", u"USB001"), SpoolerChange::done);
    EXPECT_EQ(run({longName, fits}).exitCode, 0);
    EXPECT_EQ(queuedBytes(longName), std::vector<std::string>{readText(fits)});
}

TEST_F(JobFeederProgram, ManyFilesFromOneRunAndFromTwoProcessesAtOnce) {
    std::vector<std::string> first{printer}, second{printer}, expected;
    // 150 files of 1000 + 97·i bytes alternate between two argument lists of 75; both processes
    // run at once, and every file must be queued exactly once.
    for (unsigned i = 0; i < 150; ++i) {
        std::string path = file("jobs/" + std::to_string(i) + ".prn", 1000 + i * 97, i);
        (i % 2 ? second : first).push_back(path);
        expected.push_back(readText(path));
    }
    RunningProgram one("JobFeeder4", first, machine.root());
    RunningProgram two("JobFeeder4", second, machine.root());
    EXPECT_EQ(one.wait().exitCode, 0);
    EXPECT_EQ(two.wait().exitCode, 0);
    EXPECT_EQ(sorted(queuedBytes()), sorted(expected));
}

// A job the spooler does not start (here it cannot take a job number) is not a silent success.
TEST_F(JobFeederProgram, AJobThatCannotBeStartedIsSaidAndHasAnExitCodeOfItsOwn) {
    std::string a = file("a.prn", 100);
    fs::path lock = machine.root() / "Windows/System32/spool/PRINTERS/spooler.lock";
    fs::remove(lock);
    // A directory in place of the lock file keeps the spooler from taking a job number. Exit 2
    // then sets this failure apart from 1 (printer in error) and 255 (refused arguments).
    fs::create_directory(lock);  // no lock, no job number
    ProgramResult r = run({printer, a});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("the spooler did not start a job for \"" + a + "\""), std::string::npos) << r.err;
    EXPECT_TRUE(queuedBytes().empty());
}

// With -v (or on a terminal) a person is told what happened; the exit codes stay the same.
TEST_F(JobFeederProgram, VerboseRunsSayWhatWasSkippedAndWhy) {
    std::string a = file("a.prn", 100);
    // A directory with a .prn name is reported as not a regular file, and a missing path as no
    // such file; the exit stays 0, and only a is queued.
    fs::create_directories(machine.root() / "folder.prn");
    ProgramResult r = run({"-v", printer, a, (machine.root() / "missing.prn").string(), (machine.root() / "folder.prn").string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("missing.prn\": no such file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("folder.prn\": not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(queuedBytes().size(), 1u);

    r = run({"-v", "No such printer", a});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("there is no printer \"No such printer\""), std::string::npos) << r.err;

    EmbeddedSpoolerAdmin().setPrinterStatus(fromUtf8(printer), PRINTER_STATUS_PAPER_OUT);
    r = run({"-v", printer, a});
    EXPECT_EQ(r.exitCode, 1);
    // The message gives the status both as a hex value and by its flag name.
    EXPECT_NE(r.err.find("is in an error state (printer status 0x00000010 PAPER_OUT)"), std::string::npos) << r.err;

    // -v alone leaves no printer, so usage is printed and the exit is 255.
    r = run({"-v"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(r.err.find("usage: JobFeeder4"), std::string::npos) << r.err;

    // Without -v (and no terminal) the run stays quiet.
    r = run({printer, a, (machine.root() / "missing.prn").string()});
    // Without -v, the same skipped file produces no output at all.
    EXPECT_EQ(r.out + r.err, "");
}
