#pragma once
// Small values several tests build: a moment as the platform's SYSTEMTIME, a loopback address.
#include <netinet/in.h>

#include <cstdint>

#include "platform/ports/SystemTime.h"

namespace qmx::test {

inline qmx::SYSTEMTIME at(int year, int month, int day, int hour, int minute) {
    qmx::SYSTEMTIME t{};
    t.wYear = static_cast<std::uint16_t>(year);
    t.wMonth = static_cast<std::uint16_t>(month);
    t.wDay = static_cast<std::uint16_t>(day);
    t.wHour = static_cast<std::uint16_t>(hour);
    t.wMinute = static_cast<std::uint16_t>(minute);
    return t;
}

inline sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace qmx::test
