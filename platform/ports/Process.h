#pragma once
// Process port: runs a program with an argument vector (never through a shell) and waits for it.
#include <string>
#include <vector>

#include "platform/ports/Port.h"

namespace qmx {

class QMX4_EXPORT Processes {
public:
    virtual ~Processes() = default;
    // Runs `program` (a path, UTF-8) with `args` as its arguments after the program name, waits
    // for it to end and answers its exit code (0 to 255; 128 + the signal's number when a signal
    // ended it), or -1 when it cannot be started.
    virtual int run(const std::string& program, const std::vector<std::string>& args) = 0;
};

using ProcessesPort = PortSlot<Processes>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Processes)
