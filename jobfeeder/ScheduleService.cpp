/*
 * Starts the task scheduler service when it is stopped. It first waits for any stop in progress to
 * end, then waits for the start to finish. Progress decides whether each wait goes on, and pause
 * sets the sleep between status queries.
 */
#include "jobfeeder/ScheduleService.h"

#include <algorithm>

#include "platform/ports/Clock.h"
#include "platform/ports/ServiceControl.h"

namespace {

using namespace qmx;

std::uint32_t pause(const SERVICE_STATUS_PROCESS& status) {
    // Sleeps a tenth of the wait hint, kept between 1000 and 10000: a hint of 30000 sleeps 3000,
    // and a hint of 5000 sleeps 1000.
    return std::clamp<std::uint32_t>(status.dwWaitHint / 10, 1000, 10000);
}

// Tells whether a pending service is still making progress: its check point grew since the last
// one remembered, or its wait hint has not yet passed since then.
class Progress {
public:
    explicit Progress(const SERVICE_STATUS_PROCESS& status)
        : checkPoint_(status.dwCheckPoint), since_(ClockPort::current().tickCount()) {}

    bool goesOn(const SERVICE_STATUS_PROCESS& status) {
        std::uint32_t now = ClockPort::current().tickCount();
        if (status.dwCheckPoint > checkPoint_) {
            checkPoint_ = status.dwCheckPoint;
            since_ = now;
            return true;
        }
        // The unsigned subtraction gives the elapsed ticks even if the counter wrapped between
        // readings. No new check point within the wait hint means the wait is over.
        return now - since_ <= status.dwWaitHint;
    }

private:
    std::uint32_t checkPoint_;
    std::uint32_t since_;
};

}  // namespace

bool ensureScheduleServiceRunning() {
    ServiceControl* control = ServiceControlPort::installed();
    if (!control) return false;
    auto manager = control->openManager(SC_MANAGER_ALL_ACCESS);
    if (!manager) return false;
    auto service = manager->openService(u"Schedule", SERVICE_ALL_ACCESS);
    // Each retry asks for less access. A caller without full rights may still start the service,
    // or at least read its state and succeed when it already runs.
    if (!service) service = manager->openService(u"Schedule", SERVICE_START | SERVICE_QUERY_STATUS);
    if (!service) service = manager->openService(u"Schedule", SERVICE_QUERY_STATUS);
    if (!service) return false;

    SERVICE_STATUS_PROCESS status;
    if (!service->queryStatus(status)) return false;
    if (status.dwCurrentState != SERVICE_STOPPED && status.dwCurrentState != SERVICE_STOP_PENDING) return true;

    Clock& clock = ClockPort::current();
    Progress stopping(status);
    while (status.dwCurrentState == SERVICE_STOP_PENDING) {
        clock.sleep(pause(status));
        if (!service->queryStatus(status)) return false;
        // A stopped service reports no wait hint: the time-out applies only while it is still stopping.
        if (status.dwCurrentState == SERVICE_STOP_PENDING && !stopping.goesOn(status)) return false;
    }

    // With the stop finished, the service is started, and the start is watched by a fresh Progress
    // built from the first reading afterwards.
    if (!service->start()) return false;
    if (!service->queryStatus(status)) return false;
    Progress starting(status);
    while (status.dwCurrentState == SERVICE_START_PENDING) {
        clock.sleep(pause(status));
        SERVICE_STATUS_PROCESS next;
        // A failed query or stalled progress ends the wait. The answer then rests on the last
        // state read, which is false while the service is still start pending.
        if (!service->queryStatus(next)) break;
        status = next;
        if (!starting.goesOn(status)) break;
    }
    return status.dwCurrentState == SERVICE_RUNNING;
}
