/*
 * Runs in.tftpd on loopback for one test, serving one folder with -s on a port that was free just
 * before. The constructor checks the prerequisites first, then starts the process and polls until
 * the port is bound; whatever stops it is kept in unavailable_. The destructor stops the process
 * by its id. freeUdpPort and portInUse both probe with a throwaway UDP socket.
 */
#include "TftpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include "support/ServerProcess.h"
#include "support/TestValues.h"

using qmx::test::loopback;

namespace {

const char* const serverProgram = "/usr/sbin/in.tftpd";

// Whether something has bound the UDP port.
bool portInUse(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = loopback(port);
    // Only EADDRINUSE counts as taken; any other bind failure is read as a free port.
    bool inUse = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return inUse;
}

}  // namespace

std::uint16_t freeUdpPort() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 makes the kernel pick an unused port, which getsockname reads back; the socket is
    // closed before returning, so the port is free only at that moment.
    sockaddr_in a = loopback(0);
    socklen_t size = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(fd);
    return ntohs(a.sin_port);
}

std::string TftpServer::whyUnavailable() {
    if (::access(serverProgram, X_OK) != 0) return "in.tftpd is not installed (Debian package tftpd-hpa)";
    if (::geteuid() != 0) return "in.tftpd serves files only when started by root";
    return {};
}

TftpServer::TftpServer(const std::filesystem::path& folder) {
    unavailable_ = whyUnavailable();
    if (!unavailable_.empty()) return;
    port_ = freeUdpPort();
    std::string address = "127.0.0.1:" + std::to_string(port_);
    pid_ = qmx::test::startServer({serverProgram, "-L", "-s", folder.string(), "-a", address});
    if (pid_ < 0) {
        unavailable_ = "in.tftpd cannot be started";
        return;
    }
    // Up to 200 checks 10 ms apart, about two seconds, for in.tftpd to bind; the port is checked
    // once more afterwards, so a bind during the last wait still counts.
    for (int i = 0; i < 200 && !portInUse(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!portInUse(port_)) unavailable_ = "in.tftpd did not start listening on " + address;
}

TftpServer::~TftpServer() { qmx::test::stopServer(pid_); }
