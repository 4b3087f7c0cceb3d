// qmx4 service Schedule [status | start | stop | start-pending MS | stop-pending MS]: the state of
// the machine's task-scheduler service, which must run for the maintenance tasks to run.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "platform/ports/Console.h"
#include "platform/ports/ServiceAdmin.h"
#include "platform/ports/ServiceControl.h"
#include "platform/ports/Text.h"

namespace {

using namespace qmx;

// Opens the service manager, then the named service, both with full access. The manager goes back
// through the out parameter, so the caller keeps it alongside the service handle. The result is
// null, after a message, when either cannot be opened.
std::unique_ptr<ServiceHandle> openService(const std::u16string& name, std::unique_ptr<ServiceManagerHandle>& manager) {
    manager = ServiceControlPort::current().openManager(SC_MANAGER_ALL_ACCESS);
    auto service = manager ? manager->openService(name, SERVICE_ALL_ACCESS) : nullptr;
    if (!service) printErr(u"qmx4: there is no service \"%s\"\n", name);
    return service;
}

// Prints the state, and for a pending state its check point and wait hint; exits with 1 when the
// service cannot be opened or queried.
int status(const std::u16string& name) {
    std::unique_ptr<ServiceManagerHandle> manager;
    auto service = openService(name, manager);
    if (!service) return 1;
    SERVICE_STATUS_PROCESS s;
    if (!service->queryStatus(s)) {
        printErr(u"qmx4: the state of service \"%s\" cannot be read\n", name);
        return 1;
    }
    printOut(u"%s: %s", name, serviceStateName(s.dwCurrentState));
    if (s.dwCurrentState == SERVICE_START_PENDING || s.dwCurrentState == SERVICE_STOP_PENDING)
        printOut(" (check point %lu, wait hint %lu ms)", s.dwCheckPoint, s.dwWaitHint);
    printOut("\n");
    return 0;
}

int start(const std::u16string& name) {
    std::unique_ptr<ServiceManagerHandle> manager;
    auto service = openService(name, manager);
    if (!service) return 1;
    SERVICE_STATUS_PROCESS s;
    // A running service is not started again: its status is shown, and the exit code is 0.
    if (service->queryStatus(s) && s.dwCurrentState == SERVICE_RUNNING) return status(name);
    if (!service->start()) {
        // Only a stopped service starts; any other state is left by stopping it first.
        if (service->queryStatus(s))
            printErr(u"qmx4: service \"%s\" is %s, and only a stopped service can be started: stop it first "
                     u"(qmx4 service %s stop), then start it\n",
                     name, serviceStateName(s.dwCurrentState), name);
        else
            printErr(u"qmx4: the state of service \"%s\" cannot be read, so it cannot be started\n", name);
        return 1;
    }
    return status(name);
}

// Sets the state through the admin port rather than through the control manager. The wait hint is
// passed along for pending states, and the resulting status is shown.
int setState(const std::u16string& name, std::uint32_t state, std::uint32_t waitHint) {
    if (!ServiceAdminPort::current().setServiceState(name, state, waitHint)) {
        printErr(u"qmx4: the state of service \"%s\" cannot be changed\n", name);
        return 1;
    }
    return status(name);
}

// Accepts only a decimal number that fills the whole text and fits in 32 bits. "500" gives 500,
// while "5s", "-1", "+5", "" and "4294967296" all give nullopt.
std::optional<std::uint32_t> milliseconds(const std::string& text) {
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// args[0] is the service name, and a missing action means status. status, start and stop take no
// further word, so "Schedule stop 5" ends in the usage error.
int run(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 3) return usageError("service");
    std::u16string name = fromUtf8(args[0]);
    std::string action = args.size() > 1 ? args[1] : "status";
    if (args.size() <= 2) {
        if (action == "status") return status(name);
        if (action == "start") return start(name);
        if (action == "stop") return setState(name, SERVICE_STOPPED, 0);
    }
    // A pending state stays until it is changed again; each change of it counts as progress.
    if (action == "start-pending" || action == "stop-pending") {
        // Without MS the wait hint is 30000 ms.
        auto hint = args.size() == 3 ? milliseconds(args[2]) : std::optional<std::uint32_t>(30000);
        if (!hint) return usageError("service");
        return setState(name, action == "start-pending" ? SERVICE_START_PENDING : SERVICE_STOP_PENDING, *hint);
    }
    return usageError("service");
}

RegisterCommand reg({"service", "Schedule [status | start | stop | start-pending [MS] | stop-pending [MS]]",
                     "the task scheduler's service: show, start or stop it, or hold it pending with a wait hint", run});

}  // namespace
