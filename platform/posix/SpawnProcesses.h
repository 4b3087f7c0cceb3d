#pragma once
#include "platform/ports/Process.h"

namespace qmx::posix {

// Runs programs with posix_spawn: the argument vector goes to the program as it is, with the
// environment of this process, and no shell ever reads it.
class SpawnProcesses : public Processes {
public:
    int run(const std::string& program, const std::vector<std::string>& args) override;
};

}  // namespace qmx::posix
