#pragma once
// Service-control port: the machine's services as the service control manager shows them. The
// suite opens the manager and one service, reads its status and starts it; access rights, states
// and the status record keep the platform's values.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

// Access rights.
constexpr std::uint32_t SC_MANAGER_ALL_ACCESS = 0xF003F;
constexpr std::uint32_t SERVICE_QUERY_STATUS = 0x0004;
constexpr std::uint32_t SERVICE_START = 0x0010;
constexpr std::uint32_t SERVICE_ALL_ACCESS = 0xF01FF;

// Service states (dwCurrentState).
constexpr std::uint32_t SERVICE_STOPPED = 1;
constexpr std::uint32_t SERVICE_START_PENDING = 2;
constexpr std::uint32_t SERVICE_STOP_PENDING = 3;
constexpr std::uint32_t SERVICE_RUNNING = 4;
constexpr std::uint32_t SERVICE_CONTINUE_PENDING = 5;
constexpr std::uint32_t SERVICE_PAUSE_PENDING = 6;
constexpr std::uint32_t SERVICE_PAUSED = 7;

constexpr std::uint32_t SERVICE_WIN32_SHARE_PROCESS = 0x20;

// The process status record (SERVICE_STATUS_PROCESS).
struct SERVICE_STATUS_PROCESS {
    std::uint32_t dwServiceType = 0;
    std::uint32_t dwCurrentState = 0;
    std::uint32_t dwControlsAccepted = 0;
    std::uint32_t dwWin32ExitCode = 0;
    std::uint32_t dwServiceSpecificExitCode = 0;
    std::uint32_t dwCheckPoint = 0;
    std::uint32_t dwWaitHint = 0;  // milliseconds
    std::uint32_t dwProcessId = 0;
    std::uint32_t dwServiceFlags = 0;
};

// An opened service; destroying it closes the handle (CloseServiceHandle).
class QMX4_EXPORT ServiceHandle {
public:
    virtual ~ServiceHandle() = default;
    // QueryServiceStatusEx at the process level; false when the status cannot be read.
    virtual bool queryStatus(SERVICE_STATUS_PROCESS& status) = 0;
    // StartService with no arguments; false when it cannot be started (it runs already, say).
    virtual bool start() = 0;
};

// The opened service control manager; destroying it closes the handle.
class QMX4_EXPORT ServiceManagerHandle {
public:
    virtual ~ServiceManagerHandle() = default;
    // OpenService: null when there is no such service or the rights are not granted.
    virtual std::unique_ptr<ServiceHandle> openService(wstring_view name, std::uint32_t access) = 0;
};

class QMX4_EXPORT ServiceControl {
public:
    virtual ~ServiceControl() = default;
    // OpenSCManager of the local machine: null when it cannot be opened with those rights.
    virtual std::unique_ptr<ServiceManagerHandle> openManager(std::uint32_t access) = 0;
};

using ServiceControlPort = PortSlot<ServiceControl>;

// "stopped", "start pending", "running", ... (the number for a state that has no name).
QMX4_EXPORT std::string serviceStateName(std::uint32_t state);

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::ServiceControl)
