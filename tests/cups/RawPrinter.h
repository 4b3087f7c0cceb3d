#pragma once
// A network printer of the test's own: a TCP listener on 127.0.0.1 that keeps what each
// connection sends (one raw job each) until the sender closes.
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.h"

class RawPrinter {
public:
    // With `keep` false only the size of each job is kept (for jobs too big to hold).
    explicit RawPrinter(bool keep = true);
    ~RawPrinter();
    RawPrinter(const RawPrinter&) = delete;
    RawPrinter& operator=(const RawPrinter&) = delete;

    std::uint16_t port() const { return listener_.port(); }
    std::string uri() const { return "socket://127.0.0.1:" + std::to_string(listener_.port()); }
    // The jobs received so far, after waiting up to `limit` for `count` of them.
    std::vector<std::string> jobs(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(40));
    // The sizes of the jobs received so far, after waiting up to `limit` for `count` of them.
    std::vector<std::uint64_t> sizes(std::size_t count, std::chrono::seconds limit);

private:
    void serve();

    bool keep_;
    LoopbackSocket listener_{SOCK_STREAM};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> jobs_;
    std::vector<std::uint64_t> sizes_;
    std::thread thread_;
};
