/*
 * Collects raw jobs on one background thread. serve accepts one connection at a time, reads it
 * until the sender closes, and records the job and its byte count under the mutex, waking any
 * waiters. jobs and sizes wait for a count or for the limit, then copy whatever has arrived, which
 * may be fewer. The destructor's shutdown makes accept fail, which ends serve.
 */
#include "RawPrinter.h"

#include <sys/socket.h>
#include <unistd.h>

RawPrinter::RawPrinter(bool keep) : keep_(keep) {
    thread_ = std::thread([this] { serve(); });
}

RawPrinter::~RawPrinter() {
    ::shutdown(listener_.fd(), SHUT_RDWR);  // wakes the accept
    thread_.join();
}

void RawPrinter::serve() {
    for (;;) {
        const int peer = ::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) return;  // shut down
        std::string job;
        std::uint64_t size = 0;
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(peer, buffer, sizeof buffer)) > 0) {
            size += static_cast<std::uint64_t>(n);
            if (keep_) job.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(peer);
        std::lock_guard lock(mutex_);
        // With keep_ false an empty string is still pushed, so jobs_ and sizes_ hold one entry per
        // connection in the same order.
        jobs_.push_back(std::move(job));
        sizes_.push_back(size);
        arrived_.notify_all();
    }
}

std::vector<std::string> RawPrinter::jobs(std::size_t count, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, limit, [&] { return jobs_.size() >= count; });
    return jobs_;
}

std::vector<std::uint64_t> RawPrinter::sizes(std::size_t count, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, limit, [&] { return sizes_.size() >= count; });
    return sizes_;
}
