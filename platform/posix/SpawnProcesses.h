#pragma once
#include "platform/ports/Process.h"

namespace qmx {

// Runs programs with posix_spawn: the arguments go to the program as they are, never through a
// shell. The program's standard input is the given text, or nothing (it never reads the caller's).
class QMX4_EXPORT SpawnProcesses : public Processes {
public:
    int run(const std::string& program, const std::vector<std::string>& args, const ProcessOptions& options) override;
};

}  // namespace qmx
