#pragma once
// A socket of a test's own server on 127.0.0.1, at a free port the kernel picks: a listening one
// for SOCK_STREAM, a bound one for SOCK_DGRAM. Closed with the object.
#include <cstdint>

class LoopbackSocket {
public:
    explicit LoopbackSocket(int type);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int fd() const { return fd_; }
    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};
