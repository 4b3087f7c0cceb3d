#pragma once
// A cupsd of the test's own: its configuration, spool, log, cache and state folders in a temporary
// folder, listening on a free loopback port, stopped by its process id. While it runs, CUPS_SERVER
// points this process and the programs it starts at it.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs, else why it cannot (the tests that need it are skipped).
    const std::string& unavailable() const { return unavailable_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // A raw queue (no driver) sending to `deviceUri`, enabled and accepting; with `makeAndModel`, its
    // description names that printer model. False when lpadmin refused.
    bool addQueue(const std::string& name, const std::string& deviceUri, const std::string& makeAndModel = {});
    // A backend of the test's own (a shell script, run as user lp) for device URIs "NAME:...".
    bool installBackend(const std::string& name, const std::string& script);
    // A folder the server's jobs may write into (for a backend's output).
    std::filesystem::path jobFolder() const { return root_ / "jobs"; }
    // Sets the queue's printer-state-reasons as a printer would report them.
    bool setReasons(const std::string& name, const std::vector<std::string>& reasons);
    // Stops the queue (as cupsdisable does).
    bool pause(const std::string& name);
    // The server's error log so far (for the message of a failed test).
    std::string log() const;
    // Ends the server at once.
    void stop();

private:
    std::filesystem::path root_;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string unavailable_;
};

// A TCP port on 127.0.0.1 that nothing listens on at the moment.
std::uint16_t freeTcpPort();
