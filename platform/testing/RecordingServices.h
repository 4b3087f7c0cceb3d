#pragma once
// A service control manager with one service whose statuses follow a script; it writes down the
// access rights asked for and can fail any step. Installed for its lifetime.
#include <cstdint>
#include <set>
#include <vector>

#include "platform/ports/ServiceControl.h"

namespace qmx {

class RecordingServices : public ServiceControl {
public:
    RecordingServices() : scope_(*this) {}

    bool managerFails = false;
    // The rights openService grants (each exactly); all three of the suite's attempts by default.
    std::set<std::uint32_t> granted = {SERVICE_ALL_ACCESS, SERVICE_START | SERVICE_QUERY_STATUS, SERVICE_QUERY_STATUS};
    // What successive queries answer; the last one repeats.
    std::vector<SERVICE_STATUS_PROCESS> statuses;
    // Queries (counted from 1) that fail.
    std::set<std::size_t> failingQueries;
    bool startFails = false;

    std::vector<std::uint32_t> accessTried;
    std::vector<std::u16string> servicesOpened;
    std::size_t queries = 0;
    int starts = 0;
    int handlesOpen = 0;

    static SERVICE_STATUS_PROCESS status(std::uint32_t state, std::uint32_t checkPoint = 0, std::uint32_t waitHint = 0) {
        SERVICE_STATUS_PROCESS s;
        s.dwCurrentState = state;
        s.dwCheckPoint = checkPoint;
        s.dwWaitHint = waitHint;
        return s;
    }

    std::unique_ptr<ServiceManagerHandle> openManager(std::uint32_t) override {
        if (managerFails) return nullptr;
        return std::make_unique<Manager>(*this);
    }

private:
    struct Service : ServiceHandle {
        explicit Service(RecordingServices& s) : s_(s) { ++s_.handlesOpen; }
        ~Service() override { --s_.handlesOpen; }
        bool queryStatus(SERVICE_STATUS_PROCESS& status) override {
            std::size_t n = ++s_.queries;
            if (s_.failingQueries.count(n) || s_.statuses.empty()) return false;
            status = s_.statuses[std::min(n, s_.statuses.size()) - 1];
            return true;
        }
        bool start() override {
            ++s_.starts;
            return !s_.startFails;
        }
        RecordingServices& s_;
    };
    struct Manager : ServiceManagerHandle {
        explicit Manager(RecordingServices& s) : s_(s) { ++s_.handlesOpen; }
        ~Manager() override { --s_.handlesOpen; }
        std::unique_ptr<ServiceHandle> openService(wstring_view name, std::uint32_t access) override {
            s_.accessTried.push_back(access);
            s_.servicesOpened.emplace_back(name);
            return s_.granted.count(access) ? std::make_unique<Service>(s_) : nullptr;
        }
        RecordingServices& s_;
    };

    ScopedAdapter<ServiceControl> scope_;
};

}  // namespace qmx
