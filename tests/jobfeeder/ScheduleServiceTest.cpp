// The check that the task scheduler's service runs, with a scripted service and a clock that
// moves on when slept on.
#include <gtest/gtest.h>

#include "jobfeeder/ScheduleService.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingServices.h"

using namespace qmx;

namespace {

struct ScheduleServiceTest : ::testing::Test {
    // The clock starts at 0. The code under test does not really wait: each sleep it asks for is
    // read back from clock.slept.
    FixedClock clock{0};
    RecordingServices services;

    // Each handle the check opens must be closed again, on failure paths as well as on success.
    void TearDown() override { EXPECT_EQ(services.handlesOpen, 0); }
    static SERVICE_STATUS_PROCESS status(std::uint32_t state, std::uint32_t checkPoint = 0, std::uint32_t waitHint = 0) {
        return RecordingServices::status(state, checkPoint, waitHint);
    }
};

}  // namespace

TEST_F(ScheduleServiceTest, AServiceThatIsNotStoppedIsLeftAsItIs) {
    for (std::uint32_t state : {SERVICE_RUNNING, SERVICE_START_PENDING, SERVICE_PAUSED}) {
        services.statuses = {status(state)};
        // The query count is reset with every new script, so the first query reads the first
        // scripted status again.
        services.queries = 0;
        EXPECT_TRUE(ensureScheduleServiceRunning());
    }
    // None of running, start pending or paused leads to a start or a wait.
    EXPECT_EQ(services.starts, 0);
    EXPECT_TRUE(clock.slept.empty());
    EXPECT_EQ(services.servicesOpened.front(), u"Schedule");
}

TEST_F(ScheduleServiceTest, TheServiceIsOpenedWithLessAccessWhenMoreIsRefused) {
    services.statuses = {status(SERVICE_RUNNING)};
    services.granted = {SERVICE_QUERY_STATUS};
    EXPECT_TRUE(ensureScheduleServiceRunning());
    // Access is tried from most to least: full access, then start plus query, then query alone.
    // Query alone is enough when the service already runs.
    EXPECT_EQ(services.accessTried,
              (std::vector<std::uint32_t>{SERVICE_ALL_ACCESS, SERVICE_START | SERVICE_QUERY_STATUS, SERVICE_QUERY_STATUS}));

    services.granted.clear();
    // With no access granted, every open attempt fails and the check returns false; a failing
    // service manager does the same.
    EXPECT_FALSE(ensureScheduleServiceRunning());
    services.managerFails = true;
    EXPECT_FALSE(ensureScheduleServiceRunning());
}

TEST_F(ScheduleServiceTest, AStoppedServiceIsStartedAndWaitedForAsItProgresses) {
    struct Case {
        std::uint32_t waitHint, sleep;
    };
    // The sleep is a tenth of the wait hint, kept between 1 s and 10 s. A hint of 30000 gives
    // 3000. A hint of 500 gives 50, which is raised to 1000. A hint of 200000 gives 20000, which
    // is cut to 10000.
    for (const Case& c : {Case{30000, 3000}, Case{500, 1000}, Case{200000, 10000}}) {
        services.queries = 0;
        services.starts = 0;
        clock.slept.clear();
        services.statuses = {status(SERVICE_STOPPED), status(SERVICE_START_PENDING, 0, c.waitHint),
                             status(SERVICE_START_PENDING, 1, c.waitHint), status(SERVICE_RUNNING)};
        EXPECT_TRUE(ensureScheduleServiceRunning()) << c.waitHint;
        EXPECT_EQ(services.starts, 1);
        // There is one sleep for each start-pending status; reading running ends the wait without
        // a sleep.
        EXPECT_EQ(clock.slept, (std::vector<std::uint32_t>{c.sleep, c.sleep})) << c.waitHint;
    }
}

TEST_F(ScheduleServiceTest, StartingWithoutProgressEndsAfterTheWaitHint) {
    // The check point stays at 4. A hint of 2500 gives 250, which is raised to 1000 per sleep, and
    // the wait gives up once the time without progress passes the hint.
    services.statuses = {status(SERVICE_STOPPED), status(SERVICE_START_PENDING, 4, 2500)};
    EXPECT_FALSE(ensureScheduleServiceRunning());
    // 1 s at a time, until more than 2.5 s passed without a new check point.
    EXPECT_EQ(clock.slept, (std::vector<std::uint32_t>{1000, 1000, 1000}));
}

TEST_F(ScheduleServiceTest, AFailedQueryWhileStartingEndsTheWaitWithTheLastStateRead) {
    services.statuses = {status(SERVICE_STOPPED), status(SERVICE_START_PENDING, 0, 3000), status(SERVICE_RUNNING)};
    // Queries count from 1. The first reads stopped and leads to the start. The second reads start
    // pending and sleeps once. The third fails, and the last state read, start pending, makes the
    // result false.
    services.failingQueries = {3};
    EXPECT_FALSE(ensureScheduleServiceRunning());
    EXPECT_EQ(clock.slept.size(), 1u);
}

TEST_F(ScheduleServiceTest, AServiceThatIsStoppingIsWaitedForThenStarted) {
    // The stop is waited out first. A hint of 5000 gives 500, raised to 1000, for each
    // stop-pending status. Stopped then leads to one start, and running ends the check.
    services.statuses = {status(SERVICE_STOP_PENDING, 0, 5000), status(SERVICE_STOP_PENDING, 1, 5000),
                         status(SERVICE_STOPPED), status(SERVICE_RUNNING)};
    EXPECT_TRUE(ensureScheduleServiceRunning());
    EXPECT_EQ(services.starts, 1);
    EXPECT_EQ(clock.slept, (std::vector<std::uint32_t>{1000, 1000}));
}

TEST_F(ScheduleServiceTest, StoppingWithoutProgressIsATimeOut) {
    // A hint of 40000 gives 4000 per sleep. Ten sleeps make exactly 40 s, which is not more than
    // the hint, so an eleventh is taken before the check gives up without starting.
    services.statuses = {status(SERVICE_STOP_PENDING, 2, 40000)};
    EXPECT_FALSE(ensureScheduleServiceRunning());
    EXPECT_EQ(services.starts, 0);
    EXPECT_EQ(clock.slept, (std::vector<std::uint32_t>(11, 4000)));  // 44 s > 40 s
}

TEST_F(ScheduleServiceTest, FailuresOfTheServiceAreFalse) {
    services.statuses = {status(SERVICE_STOPPED)};
    services.startFails = true;
    EXPECT_FALSE(ensureScheduleServiceRunning());

    services.startFails = false;
    services.queries = 0;
    // The very first query fails, before any state is known.
    services.failingQueries = {1};
    EXPECT_FALSE(ensureScheduleServiceRunning());

    services.queries = 0;
    services.failingQueries = {2};  // right after starting
    EXPECT_FALSE(ensureScheduleServiceRunning());
}
