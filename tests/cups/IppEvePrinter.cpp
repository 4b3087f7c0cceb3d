/*
 * Starts a private dbus-daemon, then an avahi-daemon that uses it, then ippeveprinter, each only
 * after the one before is ready, with their configuration written first into one temporary folder.
 * The first failure stops the chain and leaves its reason in unavailable_, so tests check
 * unavailable() rather than catching errors. The bus address reaches the daemons only through
 * DBUS_SYSTEM_BUS_ADDRESS, set around the starts and restored afterwards.
 */
#include "IppEvePrinter.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "CupsServer.h"
#include "support/ServerProcess.h"
#include "support/TestValues.h"

namespace fs = std::filesystem;

namespace {

const char* const busProgram = "/usr/bin/dbus-daemon";
const char* const avahiProgram = "/usr/sbin/avahi-daemon";
const char* const printerProgram = "/usr/sbin/ippeveprinter";
// avahi-daemon keeps its process id and socket here, whoever starts it.
const char* const avahiRunFolder = "/run/avahi-daemon";

// True only when a TCP connection to the loopback port succeeds, that is, when something listens
// there; the socket is closed either way.
bool answers(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = qmx::test::loopback(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// The error_code overload makes an unreadable path count as absent instead of throwing.
bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Waits up to five seconds for `ready`, while the process runs.
template <class Ready>
bool waitFor(int pid, Ready ready) {
    // 250 tries 20 ms apart make the five seconds. waitpid with WNOHANG notices, and reaps, a
    // process that already exited, so a crashed daemon fails at once instead of after the full
    // wait.
    for (int i = 0; i < 250; ++i) {
        if (ready()) return true;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ready();
}

}  // namespace

IppEvePrinter::IppEvePrinter(const std::string& attributes) {
    for (const char* program : {busProgram, avahiProgram, printerProgram})
        if (::access(program, X_OK) != 0) {
            unavailable_ = std::string(program) + " is not installed (Debian packages dbus-daemon, avahi-daemon, cups-ipp-utils)";
            return;
        }
    if (::geteuid() != 0) {
        unavailable_ = "an avahi-daemon of the test's own needs a root test process (it keeps its state in /run/avahi-daemon)";
        return;
    }
    // Every avahi-daemon on the machine shares this run folder, so a pid file there means a second
    // daemon would clash.
    if (present(fs::path(avahiRunFolder) / "pid")) {
        unavailable_ = "an avahi-daemon runs on this machine already (/run/avahi-daemon/pid)";
        return;
    }
    // mkdtemp replaces the six X with a unique name and creates the folder. root_ stays empty
    // until it succeeds, which the destructor relies on.
    char templ[] = "/tmp/qmx4-ippeve-XXXXXX";
    if (!::mkdtemp(templ)) {
        unavailable_ = "no temporary folder";
        return;
    }
    root_ = templ;
    const std::string r = root_.string();
    std::ofstream(root_ / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>\n  <type>system</type>\n"
           "  <listen>unix:path=" << r << "/bus</listen>\n  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n"
           "    <allow user=\"*\"/>\n    <allow own=\"*\"/>\n    <allow send_type=\"method_call\"/>\n"
           "    <allow send_type=\"signal\"/>\n    <allow send_type=\"method_return\"/>\n    <allow send_type=\"error\"/>\n"
           "    <allow receive_type=\"method_call\"/>\n    <allow receive_type=\"signal\"/>\n"
           "    <allow receive_type=\"method_return\"/>\n    <allow receive_type=\"error\"/>\n  </policy>\n</busconfig>\n";
    // Loopback only, nothing of this machine published.
    std::ofstream(root_ / "avahi.conf") << "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=lo\nenable-dbus=yes\n"
                                           "[wide-area]\nenable-wide-area=no\n[publish]\npublish-addresses=no\n"
                                           "publish-hinfo=no\npublish-workstation=no\npublish-domain=no\n";
    std::ofstream(root_ / "printer.conf") << attributes;
    fs::create_directories(root_ / "spool");

    // The daemons and the printer find the private bus through the environment they start with.
    const std::string bus = "unix:path=" + r + "/bus";
    const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    // The old value is copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.c_str(), 1);
    bus_ = qmx::test::startServer({busProgram, "--config-file=" + r + "/bus.conf", "--nofork", "--nopidfile"});
    // The bus counts as ready once its listen socket file exists in root_.
    if (bus_ < 0 || !waitFor(bus_, [&] { return present(root_ / "bus"); })) {
        unavailable_ = "the private dbus-daemon did not start";
    } else {
        avahi_ = qmx::test::startServer({avahiProgram, "-f", r + "/avahi.conf", "--no-drop-root", "--no-chroot", "--no-rlimits",
                                         "--no-proc-title"});
        if (avahi_ < 0 || !waitFor(avahi_, [] { return present(fs::path(avahiRunFolder) / "socket"); })) {
            unavailable_ = "the private avahi-daemon did not start";
        } else {
            port_ = freeTcpPort();
            // -a gives the test's attributes, -p the port and -d the spool folder.
            printer_ = qmx::test::startServer({printerProgram, "-a", r + "/printer.conf", "-n", "localhost", "-p",
                                               std::to_string(port_), "-d", r + "/spool", "QMX4 test printer"});
            if (printer_ < 0 || !waitFor(printer_, [&] { return answers(port_); }))
                unavailable_ = "ippeveprinter did not start listening on localhost:" + std::to_string(port_);
        }
    }
    // Restored on every path, so later code in the test process does not reach the private bus.
    if (previous) ::setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
    else ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

IppEvePrinter::~IppEvePrinter() {
    // Stopped in reverse start order: the printer relies on avahi-daemon, and avahi-daemon relies
    // on the bus.
    qmx::test::stopServer(printer_);
    qmx::test::stopServer(avahi_);
    qmx::test::stopServer(bus_);
    // The error_code overload keeps the destructor from throwing while it removes the folder.
    if (!root_.empty()) {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
}
