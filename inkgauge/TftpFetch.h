#pragma once
// Fetches a file from a TFTP server with the system's TFTP client (tftp-hpa's "tftp").
#include <cstdint>
#include <string>

// Runs the client in binary mode to copy `remoteFile` from `host` (one argument of its own; `port`
// 0 is the service's usual port) into `localName`, a plain file name in `folder`, which the client
// makes. The client tries again every second and gives up after five seconds without an answer;
// it is ended after `timeLimit` milliseconds in all and when the file grows past `largestFile` bytes. True
// only when the client reports the whole file received (it ends with 0 on most failures, and may
// leave an empty or partial file behind).
bool fetchByTftp(const std::string& host, std::uint16_t port, const std::string& remoteFile, const std::string& folder,
                 const std::string& localName, std::uint32_t timeLimit, unsigned long long largestFile);
