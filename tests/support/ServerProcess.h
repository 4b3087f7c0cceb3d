#pragma once
// The servers some tests start on loopback (cupsd, in.tftpd): started with an argument vector,
// never through a shell, and stopped by their process id.
#include <string>
#include <vector>

namespace qmx::test {

// Starts args[0] (an absolute path) with the arguments that follow; its process id, or -1.
int startServer(std::vector<std::string> args);

// Asks the server to end (SIGTERM), waits up to two seconds, then ends it outright, and reaps it.
void stopServer(int pid);

}  // namespace qmx::test
