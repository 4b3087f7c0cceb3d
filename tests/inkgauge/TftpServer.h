#pragma once
// A TFTP server (tftpd-hpa's in.tftpd) on 127.0.0.1 serving one folder, started for the scope of a
// test on a free port and stopped by its process id.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

class TftpServer {
public:
    explicit TftpServer(const std::filesystem::path& folder);
    ~TftpServer();
    TftpServer(const TftpServer&) = delete;
    TftpServer& operator=(const TftpServer&) = delete;

    // Empty when the server runs, else why it cannot (the tests that need it are skipped).
    const std::string& unavailable() const { return unavailable_; }
    std::uint16_t port() const { return port_; }

    // Whether a test can have a server at all: in.tftpd installed, and a root process (it serves
    // nothing otherwise); empty when it can, else why not.
    static std::string whyUnavailable();

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string unavailable_;
};

// A UDP port of 127.0.0.1 that nobody uses right now.
std::uint16_t freeUdpPort();
