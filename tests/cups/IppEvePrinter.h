#pragma once
// An IPP printer that is not the suite's own: CUPS's ippeveprinter (cups-ipp-utils) on a free
// loopback port, with the supplies the test gives it. It will not start without DNS-SD, so a
// private system bus (dbus-daemon) and an avahi-daemon of the test's own, each with its own
// configuration in a temporary folder, run beside it; all three are stopped by their process ids.
#include <cstdint>
#include <filesystem>
#include <string>

class IppEvePrinter {
public:
    // `attributes`: lines of ippeveprinter's attribute file ("ATTR octetString printer-supply ...").
    explicit IppEvePrinter(const std::string& attributes);
    ~IppEvePrinter();
    IppEvePrinter(const IppEvePrinter&) = delete;
    IppEvePrinter& operator=(const IppEvePrinter&) = delete;

    // Empty when the printer runs, else why it cannot (the tests that need it are skipped).
    const std::string& unavailable() const { return unavailable_; }
    std::uint16_t port() const { return port_; }
    std::string uri() const { return "ipp://localhost:" + std::to_string(port_) + "/ipp/print"; }

private:
    std::filesystem::path root_;
    int bus_ = -1, avahi_ = -1, printer_ = -1;
    std::uint16_t port_ = 0;
    std::string unavailable_;
};
