#pragma once
// Fetches a file from a TFTP server with the system's TFTP client (tftp-hpa's "tftp").
#include <cstdint>
#include <string>

// Runs the client in binary mode to copy `remoteFile` from `host` (one argument of its own; `port`
// 0 is the service's usual port) into `localName`, a plain file name in `folder`. The client tries
// again every second and gives up after five seconds without an answer. Answers the client's exit
// code, -1 when it could not be started; whether a file arrived is for the caller to judge, as
// the client leaves an empty file and ends with 0 on many failures.
int fetchByTftp(const std::string& host, std::uint16_t port, const std::string& remoteFile, const std::string& folder,
                const std::string& localName);
