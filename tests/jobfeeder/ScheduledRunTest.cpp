// A weekly nozzle check on the embedded machine, from its creation to the jobs that its runs send:
// `qmx4 tasks run-due` as cron would start it, at chosen moments.
#include <gtest/gtest.h>

#include <filesystem>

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

const std::string printer = "Mutoh VJ-1618 QMX4";

class ScheduledRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramResult init = qmx4({"machine", "init"});
        ASSERT_EQ(init.exitCode, 0) << init.err;
        ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(fromUtf8(printer), fromUtf8(printer), u"USB001"), SpoolerChange::done);
        ASSERT_TRUE(product.loadDocument(machine.path("ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml"), true));
    }

    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }
    ProgramResult runDue(const std::string& now) { return qmx4({"tasks", "run-due", "--now", now}); }

    // The bytes of every job in the printer's queue, in queue order.
    std::vector<std::string> queued() {
        std::vector<JobInfo2> jobs;
        auto handle = EmbeddedSpooler().openPrinter(fromUtf8(printer));
        EXPECT_TRUE(handle && handle->enumJobs(0, 1000, jobs));
        std::vector<std::string> bytes;
        for (const JobInfo2& job : jobs) bytes.push_back(readText(toUtf8(EmbeddedSpoolerAdmin().jobDataPath(fromUtf8(printer), job.jobId))));
        return bytes;
    }

    // A weekly nozzle check of the printer on Mondays at 14:30 from 2027-01-04 on.
    void createNozzleCheck() {
        NozzleScheduler nozzle(&product, nullptr, fromUtf8(printer));
        nozzle.setDays(true, false, false, false, false, false, false);
        SYSTEMTIME start;
        start.wYear = 2027, start.wMonth = 1, start.wDay = 4, start.wHour = 14, start.wMinute = 30;
        std::u16string error;
        ASSERT_TRUE(nozzle.createTask(error, start)) << toUtf8(error);
    }

    TempMachine machine;
    CapturedConsole console;
    FixedClock clock{1798761600};  // the tasks are created on 2027-01-01
    Product product;
};

}  // namespace

TEST_F(ScheduledRunTest, ATaskRunsOnceEachTimeItFallsDue) {
    createNozzleCheck();
    const std::string nozzleFile = readText(toUtf8(product.getNozzleCheckPRN()));
    ASSERT_FALSE(nozzleFile.empty());

    ProgramResult list = qmx4({"tasks"});
    EXPECT_NE(list.out.find(printer + " NozzleCheck\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("days         Mon\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("next run     2027-01-04 14:30\n"), std::string::npos) << list.out;

    ProgramResult early = runDue("2027-01-04 14:29");
    EXPECT_EQ(early.exitCode, 0);
    EXPECT_EQ(early.out, "");
    EXPECT_TRUE(queued().empty());

    ProgramResult due = runDue("2027-01-04 14:31");
    EXPECT_EQ(due.exitCode, 0) << due.err;
    EXPECT_EQ(due.out, printer + " NozzleCheck (due 2027-01-04 14:30): exit code 0\n");
    EXPECT_EQ(queued(), std::vector<std::string>{nozzleFile});

    EXPECT_EQ(runDue("2027-01-04 14:35").out, "");
    EXPECT_EQ(queued().size(), 1u);

    EXPECT_NE(runDue("2027-01-11 14:31").out, "");
    EXPECT_EQ(queued(), (std::vector<std::string>{nozzleFile, nozzleFile}));

    list = qmx4({"tasks"});
    EXPECT_NE(list.out.find("last run     2027-01-11 14:31, exit code 0\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("next run     2027-01-18 14:30\n"), std::string::npos) << list.out;
}

TEST_F(ScheduledRunTest, NothingRunsWhileTheServiceIsStoppedAndAMissedRunRunsOnce) {
    createNozzleCheck();
    ASSERT_EQ(qmx4({"service", "Schedule", "stop"}).exitCode, 0);
    ProgramResult stopped = runDue("2027-01-04 14:31");
    EXPECT_NE(stopped.out.find("not running"), std::string::npos);
    EXPECT_TRUE(queued().empty());

    ASSERT_EQ(qmx4({"service", "Schedule", "start"}).exitCode, 0);
    // Three Mondays were missed: one run makes up for them.
    EXPECT_EQ(runDue("2027-01-25 09:00").out, printer + " NozzleCheck (due 2027-01-18 14:30): exit code 0\n");
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_EQ(runDue("2027-01-25 09:01").out, "");
}

TEST_F(ScheduledRunTest, ATaskWhoseApplicationIsMissingDoesNotStopTheNext) {
    createNozzleCheck();
    {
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
    ProgramResult run = runDue("2027-01-04 14:31");
    EXPECT_EQ(run.out, "A broken task (due 2027-01-04 14:30): its application could not be started\n" + printer +
                           " NozzleCheck (due 2027-01-04 14:30): exit code 0\n");
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_NE(readText(machine.root() / "Windows/Tasks/A broken task.job").find("lastResult=-1\n"), std::string::npos);
    EXPECT_NE(qmx4({"tasks"}).out.find("last run     2027-01-04 14:31, could not be started\n"), std::string::npos);
}

TEST_F(ScheduledRunTest, TheServiceCheckStartsTheMachinesStoppedScheduler) {
    EXPECT_TRUE(ensureScheduleServiceRunning());  // a new machine's service runs
    ASSERT_TRUE(MachineServices().setServiceState(u"Schedule", SERVICE_STOPPED, 0));
    EXPECT_TRUE(ensureScheduleServiceRunning());
    EXPECT_EQ(readServiceState(u"Schedule")->state, SERVICE_RUNNING);

    ASSERT_TRUE(MachineServices().setServiceState(u"Schedule", SERVICE_START_PENDING, 30000));
    EXPECT_TRUE(ensureScheduleServiceRunning());  // starting already: left as it is
    EXPECT_EQ(qmx4({"service", "Schedule"}).out, "Schedule: start pending (check point 0, wait hint 30000 ms)\n");
    EXPECT_NE(runDue("2027-01-04 14:31").out.find("not running"), std::string::npos);
    EXPECT_EQ(qmx4({"service", "Nonesuch"}).exitCode, 1);
}
