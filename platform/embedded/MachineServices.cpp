/*
 * Keeps the machine's one service, Schedule, as a small record file in the Services folder beside
 * the system directory, and gives it handles for the service-control ports. readServiceState and
 * writeServiceState are the only way to the record; the handles and setServiceState go through
 * them, so the name check happens there. A missing record reads as running, while an unreadable
 * record or an unknown state name reads as none.
 */
#include "platform/embedded/MachineServices.h"

#include <filesystem>
#include <system_error>

#include "platform/embedded/RecordFile.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Files.h"

namespace qmx {

namespace fs = std::filesystem;

namespace {

// The services the embedded machine has.
constexpr char16_t scheduleService[] = u"Schedule";

// Folds ASCII letters only, so "schedule" and "SCHEDULE" match while other characters must be
// equal.
bool isScheduleService(wstring_view name) {
    wstring_view known(scheduleService);
    if (name.size() != known.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(name[i]) != lower(known[i])) return false;
    }
    return true;
}

fs::path stateFile() {
    // The parent of the system directory is taken, so with ".../Windows/System32" the record is
    // ".../Windows/Services/Schedule.txt".
    return fs::path(toUtf8(FilesPort::current().systemDirectory())).parent_path() / "Services" /
           (toUtf8(scheduleService) + std::string(".txt"));
}

class MachineService : public ServiceHandle {
public:
    bool queryStatus(SERVICE_STATUS_PROCESS& status) override {
        auto state = readServiceState(scheduleService);
        if (!state) return false;
        // Cleared first, so every field not set below reads as zero.
        status = SERVICE_STATUS_PROCESS{};
        status.dwServiceType = SERVICE_WIN32_SHARE_PROCESS;
        status.dwCurrentState = state->state;
        status.dwCheckPoint = state->checkPoint;
        status.dwWaitHint = state->waitHint;
        return true;
    }
    // The embedded service is nothing but its state: a stopped one is running once started.
    bool start() override {
        auto state = readServiceState(scheduleService);
        // Only a stopped service starts; ServiceState{} writes it as running with check point and
        // wait hint 0.
        if (!state || state->state != SERVICE_STOPPED) return false;
        return writeServiceState(scheduleService, ServiceState{});
    }
};

class MachineServiceManager : public ServiceManagerHandle {
public:
    std::unique_ptr<ServiceHandle> openService(wstring_view name, std::uint32_t) override {
        if (!isScheduleService(name)) return nullptr;
        return std::make_unique<MachineService>();
    }
};

}  // namespace

std::optional<ServiceState> readServiceState(wstring_view service) {
    if (!isScheduleService(service)) return std::nullopt;
    std::error_code ec;
    // No file means a new machine, where the service runs.
    if (!fs::exists(stateFile(), ec)) return ServiceState{};
    auto record = readRecord(stateFile());
    if (!record) return std::nullopt;
    ServiceState state;
    const std::string& name = (*record)["state"];
    state.state = 0;
    // Each state number from SERVICE_STOPPED to SERVICE_PAUSED is tried against the name; when
    // none matches, the 0 left here is refused below.
    for (std::uint32_t s = SERVICE_STOPPED; s <= SERVICE_PAUSED; ++s)
        if (name == serviceStateName(s)) state.state = s;
    if (state.state == 0) return std::nullopt;
    // A missing or malformed number reads as 0.
    state.checkPoint = parseNumber((*record)["checkpoint"]).value_or(0);
    state.waitHint = parseNumber((*record)["waithint"]).value_or(0);
    return state;
}

bool writeServiceState(wstring_view service, const ServiceState& state) {
    if (!isScheduleService(service)) return false;
    std::error_code ec;
    // A failure to make the folder is ignored; writeRecord's result decides.
    fs::create_directories(stateFile().parent_path(), ec);
    return writeRecord(stateFile(), {{"state", serviceStateName(state.state)},
                                     {"checkpoint", std::to_string(state.checkPoint)},
                                     {"waithint", std::to_string(state.waitHint)}});
}

bool MachineServices::setServiceState(wstring_view service, std::uint32_t state, std::uint32_t waitHint) {
    // An out-of-range state is refused before anything is read or written.
    if (state < SERVICE_STOPPED || state > SERVICE_PAUSED) return false;
    // A record that cannot be read is written anew (the state is all it holds).
    ServiceState current = readServiceState(service).value_or(ServiceState{0, 0, 0});
    // Each change of a pending state is progress: the check point moves on.
    ServiceState next{state, state == current.state ? current.checkPoint + 1 : 0, waitHint};
    // Settled states keep no check point: two START_PENDING calls give 0 and then 1, and RUNNING
    // sets it back to 0.
    if (state == SERVICE_STOPPED || state == SERVICE_RUNNING || state == SERVICE_PAUSED) next.checkPoint = 0;
    return writeServiceState(service, next);
}

// The access rights are ignored; each call gets a new manager.
std::unique_ptr<ServiceManagerHandle> MachineServices::openManager(std::uint32_t) {
    return std::make_unique<MachineServiceManager>();
}

}  // namespace qmx
