// A weekly nozzle check on the embedded machine, from its creation to the jobs that its runs send:
// `qmx4 tasks run-due` as cron would start it, at chosen moments.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "jobfeeder/NozzleScheduler.h"
#include "jobfeeder/ScheduleService.h"
#include "platform/embedded/MachineServices.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/embedded/EmbeddedSpooler.h"
#include "platform/testing/FixedClock.h"
#include "product/Product.h"
#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;

using namespace qmx;
namespace fs = std::filesystem;

namespace {

// The same name is used as the printer, as its driver name, and as the prefix of the nozzle task's
// name.
const std::string printer = "Mutoh VJ-1618 QMX4";

class ScheduledRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The machine must be initialised before the printer is added and before the product
        // definition is loaded from the machine's folders.
        ProgramResult init = qmx4({"machine", "init"});
        ASSERT_EQ(init.exitCode, 0) << init.err;
        ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(fromUtf8(printer), fromUtf8(printer), u"USB001"), SpoolerChange::done);
        ASSERT_TRUE(product.loadDocument(machine.path("ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml"), true));
    }

    // Runs the qmx4 program on this machine's root and returns its exit code, standard output and
    // standard error.
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }
    // The --now argument is the moment the round acts as, instead of the current time.
    ProgramResult runDue(const std::string& now) { return qmx4({"tasks", "run-due", "--now", now}); }

    // The bytes of every job in the printer's queue, in queue order.
    std::vector<std::string> queued() {
        // Asks for jobs 0 to 999, then reads each job's spooled data file. A failed open or
        // enumeration fails the test and yields an empty list.
        std::vector<JobInfo2> jobs;
        auto handle = EmbeddedSpooler().openPrinter(fromUtf8(printer));
        EXPECT_TRUE(handle && handle->enumJobs(0, 1000, jobs));
        std::vector<std::string> bytes;
        for (const JobInfo2& job : jobs) bytes.push_back(readText(toUtf8(EmbeddedSpoolerAdmin().jobDataPath(fromUtf8(printer), job.jobId))));
        return bytes;
    }

    // A weekly nozzle check of the printer on Mondays at 14:30 from 2026-01-05 on.
    void createNozzleCheck() {
        // Created with no language object.
        NozzleScheduler nozzle(&product, nullptr, fromUtf8(printer));
        // Monday only.
        nozzle.setDays(true, false, false, false, false, false, false);
        SYSTEMTIME start;
        // Only the date and the hour and minute are set; the start is a Monday.
        start.wYear = 2026, start.wMonth = 1, start.wDay = 5, start.wHour = 14, start.wMinute = 30;
        std::u16string error;
        ASSERT_TRUE(nozzle.createTask(error, start)) << toUtf8(error);
    }

    // A work item that runs `script` with /bin/sh every day at 14:30 from 2026-01-05 on, ended after
    // `maxRunTime` milliseconds.
    void addShellTask(const std::string& name, const std::string& script, std::uint32_t maxRunTime) {
        HRESULT hr = E_FAIL;
        auto item = TaskSchedulerPort::current().newWorkItem(fromUtf8(name), hr);
        ASSERT_TRUE(item);
        item->setApplicationName(u"/bin/sh");
        // The script is wrapped in double quotes for -c, so scripts quote their paths with single
        // quotes through mark().
        item->setParameters(fromUtf8("-c \"" + script + "\""));
        std::uint16_t index = 0;
        ASSERT_EQ(item->createTrigger(index), S_OK);
        TASK_TRIGGER trigger{};
        trigger.cbTriggerSize = sizeof(TASK_TRIGGER);
        trigger.wBeginYear = 2026, trigger.wBeginMonth = 1, trigger.wBeginDay = 5, trigger.wStartHour = 14, trigger.wStartMinute = 30;
        // Daily with an interval of 1, so a round after 14:30 on any day from the begin date finds
        // the item due.
        trigger.TriggerType = TASK_TIME_TRIGGER_DAILY;
        trigger.Type.Daily.DaysInterval = 1;
        ASSERT_EQ(item->setTrigger(index, trigger), S_OK);
        ASSERT_EQ(item->save(), S_OK);
        // The item carries its own maximum run time, as the scheduler's items may.
        fs::path file = machine.root() / "Windows/Tasks" / (name + ".job");
        std::string text = readText(file);
        // save() writes this line by default. The assert ensures it is there, because the replace
        // below uses the result of find.
        const std::string standard = "maxRunTime=259200000\n";
        ASSERT_NE(text.find(standard), std::string::npos) << text;
        writeText(file, text.replace(text.find(standard), standard.size(), "maxRunTime=" + std::to_string(maxRunTime) + "\n"));
    }
    // Single-quotes a path under the machine root so it can sit inside the double-quoted -c
    // script.
    std::string mark(const std::string& name) { return "'" + (machine.root() / name).string() + "'"; }

    TempMachine machine;
    CapturedConsole console;
    FixedClock clock{1767225600};  // the tasks are created on 2026-01-01, before the real clock: rounds may be run then
    Product product;
};

}  // namespace

TEST_F(ScheduledRunTest, ATaskRunsOnceEachTimeItFallsDue) {
    createNozzleCheck();
    // These bytes are what each run of the nozzle check must put into the queue.
    const std::string nozzleFile = readText(toUtf8(product.getNozzleCheckPRN()));
    ASSERT_FALSE(nozzleFile.empty());

    ProgramResult list = qmx4({"tasks"});
    EXPECT_NE(list.out.find(printer + " NozzleCheck\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("days         Mon\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("next run     2026-01-05 14:30\n"), std::string::npos) << list.out;

    // One minute before it is due, the round prints nothing and queues nothing.
    ProgramResult early = runDue("2026-01-05 14:29");
    EXPECT_EQ(early.exitCode, 0);
    EXPECT_EQ(early.out, "");
    EXPECT_TRUE(queued().empty());

    ProgramResult due = runDue("2026-01-05 14:31");
    EXPECT_EQ(due.exitCode, 0) << due.err;
    EXPECT_EQ(due.out, printer + " NozzleCheck (due 2026-01-05 14:30): exit code 0 (every job was handed to the spooler)\n");
    EXPECT_EQ(queued(), std::vector<std::string>{nozzleFile});

    // A second round after the same 14:30 due time does not send the job again.
    EXPECT_EQ(runDue("2026-01-05 14:35").out, "");
    EXPECT_EQ(queued().size(), 1u);

    EXPECT_NE(runDue("2026-01-12 14:31").out, "");
    EXPECT_EQ(queued(), (std::vector<std::string>{nozzleFile, nozzleFile}));

    list = qmx4({"tasks"});
    // The last run shows the moment the round ran, 14:31, not the 14:30 it fell due.
    EXPECT_NE(list.out.find("last run     2026-01-12 14:31, exit code 0 (every job was handed to the spooler)\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("next run     2026-01-19 14:30\n"), std::string::npos) << list.out;
}

TEST_F(ScheduledRunTest, NothingRunsWhileTheServiceIsStoppedAndAMissedRunRunsOnce) {
    createNozzleCheck();
    // While the service is stopped, a round reports that it is not running and sends nothing.
    ASSERT_EQ(qmx4({"service", "Schedule", "stop"}).exitCode, 0);
    ProgramResult stopped = runDue("2026-01-05 14:31");
    EXPECT_NE(stopped.out.find("not running"), std::string::npos);
    EXPECT_TRUE(queued().empty());

    ASSERT_EQ(qmx4({"service", "Schedule", "start"}).exitCode, 0);
    // Three Mondays were missed: one run makes up for them.
    EXPECT_EQ(runDue("2026-01-26 09:00").out, printer + " NozzleCheck (due 2026-01-19 14:30): exit code 0 (every job was handed to the spooler)\n");
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_EQ(runDue("2026-01-26 09:01").out, "");
}

TEST_F(ScheduledRunTest, ATaskWhoseApplicationIsMissingDoesNotStopTheNext) {
    createNozzleCheck();
    {
        // The broken item copies the nozzle check's trigger, so both fall due at the same moment
        // in one round.
        HRESULT hr = E_FAIL;
        auto broken = TaskSchedulerPort::current().newWorkItem(u"A broken task", hr);
        ASSERT_TRUE(broken);
        broken->setApplicationName(machine.path("nowhere/JobFeeder4.exe"));
        std::uint16_t index = 0;
        ASSERT_EQ(broken->createTrigger(index), S_OK);
        TASK_TRIGGER trigger{};
        ASSERT_EQ(TaskSchedulerPort::current().activate(fromUtf8(printer + " NozzleCheck"), hr)->getTrigger(0, trigger), S_OK);
        ASSERT_EQ(broken->setTrigger(index, trigger), S_OK);
        ASSERT_EQ(broken->save(), S_OK);
    }
    ProgramResult run = runDue("2026-01-05 14:31");
    // The broken task is reported first, and the nozzle check after it still runs and queues its
    // job.
    EXPECT_EQ(run.out, "A broken task (due 2026-01-05 14:30): its application could not be started\n" + printer +
                           " NozzleCheck (due 2026-01-05 14:30): exit code 0 (every job was handed to the spooler)\n");
    EXPECT_EQ(queued().size(), 1u);
    // The item's file records a lastResult of its own for a task that could not be started, and
    // the listing shows it as not started.
    EXPECT_NE(readText(machine.root() / "Windows/Tasks/A broken task.job").find("lastResult=-1\n"), std::string::npos);
    EXPECT_NE(qmx4({"tasks"}).out.find("last run     2026-01-05 14:31, could not be started\n"), std::string::npos);
}

TEST_F(ScheduledRunTest, TheServiceCheckStartsTheMachinesStoppedScheduler) {
    EXPECT_TRUE(ensureScheduleServiceRunning());  // a new machine's service runs
    // Stopped with a wait hint of 0, so the check has to start it itself.
    ASSERT_TRUE(MachineServices().setServiceState(u"Schedule", SERVICE_STOPPED, 0));
    EXPECT_TRUE(ensureScheduleServiceRunning());
    EXPECT_EQ(readServiceState(u"Schedule")->state, SERVICE_RUNNING);

    // Already starting, with a 30000 ms hint. The check does not start it again, and a round still
    // finds the service not running.
    ASSERT_TRUE(MachineServices().setServiceState(u"Schedule", SERVICE_START_PENDING, 30000));
    EXPECT_TRUE(ensureScheduleServiceRunning());  // starting already: left as it is
    EXPECT_EQ(qmx4({"service", "Schedule"}).out, "Schedule: start pending (check point 0, wait hint 30000 ms)\n");
    EXPECT_NE(runDue("2026-01-05 14:31").out.find("not running"), std::string::npos);
    // Asking about an unknown service ends with exit code 1.
    EXPECT_EQ(qmx4({"service", "Nonesuch"}).exitCode, 1);
}

// The tasks of one round start side by side: the first waits for what the second does.
TEST_F(ScheduledRunTest, TasksDueInOneRoundStartSideBySide) {
    // A polls every 0.05 s until B has created its file. If the tasks ran one after the other, A
    // would never finish and would be ended at its 20000 ms limit instead of exiting 0.
    addShellTask("A waits for B", "until [ -e " + mark("b") + " ]; do sleep 0.05; done", 20000);
    addShellTask("B", "touch " + mark("b"), 20000);
    ProgramResult round = runDue("2026-01-05 14:31");
    EXPECT_EQ(round.exitCode, 0) << round.err;
    EXPECT_EQ(round.out, "A waits for B (due 2026-01-05 14:30): exit code 0\nB (due 2026-01-05 14:30): exit code 0\n");
}

// A task that runs too long is ended and recorded so; until then it runs, and a later round does not
// start it again.
TEST_F(ScheduledRunTest, ATaskPastItsMaximumRunTimeIsEndedAndNeverStartedTwice) {
    // The task appends one line to "starts" and then sleeps 60 s, far past its 3000 ms limit.
    addShellTask("Hangs", "echo >>" + mark("starts") + "; sleep 60", 3000);
    // This round runs in the background while the rest of the test acts.
    RunningProgram first("qmx4", {"tasks", "run-due", "--now", "2026-01-05 14:31"}, machine.root());
    // Waits up to 500 × 10 ms, or 5 s, for the task to have started.
    for (int i = 0; i < 500 && !fs::exists(machine.root() / "starts"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(machine.root() / "starts"));

    EXPECT_NE(qmx4({"tasks"}).out.find("last run     2026-01-05 14:31, running\n"), std::string::npos);
    // With -v, the note that the task was not started again goes to standard error, and standard
    // output stays empty.
    ProgramResult later = qmx4({"-v", "tasks", "run-due", "--now", "2026-01-06 14:31"});
    EXPECT_EQ(later.exitCode, 0);
    EXPECT_EQ(later.out, "");
    EXPECT_NE(later.err.find("Hangs (due 2026-01-06 14:30): still running since 2026-01-05 14:31; not started again"),
              std::string::npos)
        << later.err;

    // The first round returns only after ending the task once its 3 s limit has passed.
    ProgramResult ended = first.wait();
    EXPECT_EQ(ended.out, "Hangs (due 2026-01-05 14:30): ran longer than its maximum run time and was ended\n");
    // A single line in the file means the task was started only once.
    EXPECT_EQ(readText(machine.root() / "starts"), "\n");
    // A run that was ended for running too long records a lastResult that differs from the
    // failed-start one.
    EXPECT_NE(readText(machine.root() / "Windows/Tasks/Hangs.job").find("lastResult=-2\n"), std::string::npos);
    // The limit is shown in seconds: 3000 ms prints as 3.0 s.
    EXPECT_NE(qmx4({"tasks"}).out.find("last run     2026-01-05 14:31, ran longer than its maximum run time (3.0 s) and was ended\n"),
              std::string::npos);
    // Once it has ended, the next round starts it.
    EXPECT_NE(runDue("2026-01-06 14:32").out.find("Hangs (due 2026-01-06 14:30)"), std::string::npos);
}

// A moment ahead of the clock is only looked at: the real rounds are left as they were.
TEST_F(ScheduledRunTest, AMomentAheadOfTheClockIsListedNeverRun) {
    createNozzleCheck();
    const std::string task = printer + " NozzleCheck";
    // 2099 lies ahead of the real clock, so run-due refuses with exit code 2 and points to the
    // listing command instead.
    ProgramResult ahead = runDue("2099-01-05 14:31");
    EXPECT_EQ(ahead.exitCode, 2);
    EXPECT_NE(ahead.err.find("qmx4 tasks due --at \"2099-01-05 14:31\""), std::string::npos) << ahead.err;

    // tasks due only lists what would start and sends no job.
    EXPECT_EQ(qmx4({"tasks", "due", "--at", "2099-01-05 14:31"}).out, task + " (due 2099-01-05 14:30)\n");
    EXPECT_EQ(qmx4({"tasks", "due", "--at", "2026-01-05 14:29"}).out, "No task would start at 2026-01-05 14:29\n");
    EXPECT_TRUE(queued().empty());
    // The item has no lastRun entry, so listing left the real rounds untouched.
    EXPECT_EQ(readText(machine.root() / "Windows/Tasks" / (task + ".job")).find("lastRun="), std::string::npos);

    // With -v, a round in which nothing is due says so on standard error.
    ProgramResult nothing = qmx4({"-v", "tasks", "run-due", "--now", "2026-01-05 14:29"});
    EXPECT_EQ(nothing.out, "");
    EXPECT_NE(nothing.err.find("No task fell due at 2026-01-05 14:29: none was started"), std::string::npos) << nothing.err;
    EXPECT_EQ(qmx4({"tasks", "run-due", "--now", "2026-01-05 14:31"}).exitCode, 0);
    EXPECT_EQ(queued().size(), 1u);

    ASSERT_EQ(qmx4({"service", "Schedule", "stop"}).exitCode, 0);
    // With the service stopped, the due listing reports that the service is not running.
    EXPECT_NE(qmx4({"tasks", "due", "--at", "2099-01-05 14:31"}).out.find("The Schedule service is not running"),
              std::string::npos);
    // --at without a moment is a usage error, exit code 2.
    EXPECT_EQ(qmx4({"tasks", "due", "--at"}).exitCode, 2);
}

// A machine of another user: the tasks root makes there stay that user's to run and delete, and a
// write the folder refuses is said.
TEST_F(ScheduledRunTest, TheTasksOfAnotherUsersMachineStayTheirs) {
    // Skips unless the test runs as root and runuser can act as nobody.
    if (::geteuid() != 0 || std::system("command -v runuser >/dev/null 2>&1 && runuser -u nobody -- true") != 0)
        GTEST_SKIP() << "needs root and runuser to act as another user";
    // The qmx4 binary must be executable by nobody.
    if (std::system(("runuser -u nobody -- test -x '" + std::string(QMX4_BIN_DIR) + "/qmx4'").c_str()) != 0)
        GTEST_SKIP() << "the build folder is not open to other users";
    const std::string root = machine.root().string();
    // The whole machine root belongs to nobody before root creates the task.
    ASSERT_EQ(std::system(("chown -R nobody: '" + root + "'").c_str()), 0);
    createNozzleCheck();  // made by root

    struct stat owner {};
    ASSERT_EQ(::stat(root.c_str(), &owner), 0);
    // Each folder and file that root created takes the owner of the machine root. Folders copy its
    // mode, and files copy it without the execute bits, hence the mask 0666.
    for (const char* made : {"Windows/Tasks", "Windows/Tasks/tasks.lock", "Windows/Tasks/Mutoh VJ-1618 QMX4 NozzleCheck.job"}) {
        struct stat st {};
        ASSERT_EQ(::stat((machine.root() / made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_uid, owner.st_uid) << made;
        EXPECT_EQ(st.st_mode & 0777, S_ISDIR(st.st_mode) ? owner.st_mode & 0777 : owner.st_mode & 0666) << made;
    }
    // Runs qmx4 as nobody on this machine, with standard error merged into out. It returns the
    // exit code, or -1 when the pipe fails or the program did not exit normally.
    auto asNobody = [&](const std::string& arguments, std::string& out) {
        const std::string line = "runuser -u nobody -- env QMX4_MACHINE='" + root + "' '" + QMX4_BIN_DIR + "/qmx4' " +
                                 arguments + " 2>&1";
        out.clear();
        FILE* pipe = ::popen(line.c_str(), "r");
        char buffer[512];
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        int status = pipe ? ::pclose(pipe) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(asNobody("tasks run-due --now '2026-01-05 14:31'", out), 0) << out;
    EXPECT_NE(out.find("NozzleCheck (due 2026-01-05 14:30): exit code 0"), std::string::npos) << out;

    // As root left the folder before: its own, not to be written by others.
    ASSERT_EQ(std::system(("chown root: '" + root + "/Windows/Tasks' && chmod 755 '" + root + "/Windows/Tasks'").c_str()), 0);
    // The tasks folder now belongs to root with mode 755. nobody cannot record a run there, so the
    // task is not started and the exit code is 1.
    EXPECT_EQ(asNobody("tasks run-due --now '2026-01-12 14:31'", out), 1) << out;
    EXPECT_NE(out.find("was not started: its run cannot be written into"), std::string::npos) << out;
    // Deleting the task as nobody is refused in the same way.
    EXPECT_EQ(asNobody("task delete '" + printer + "' nozzle-check", out), 1) << out;
    EXPECT_NE(out.find("cannot be deleted by this user"), std::string::npos) << out;
    // Only the first round's job reached the queue.
    EXPECT_EQ(queued().size(), 1u);
}
