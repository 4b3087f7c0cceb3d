#pragma once
// Processes port: runs another program and waits for it to end. The program gets its arguments as
// a vector, each one argument of its own: no shell ever reads them, so no text in them can change
// what is run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports/Port.h"

namespace qmx {

struct ProcessOptions {
    std::string workingDirectory;  // empty: the caller's
    std::string standardInput;     // what the program reads on its standard input (small: at most 64 KiB)
    bool hidden = false;           // its output goes nowhere, as a program started with a hidden window
    // Milliseconds it may run (0: no limit). A program still running then is ended, with the
    // programs it started, and `run` answers processTimedOut.
    std::uint32_t timeLimit = 0;
    unsigned long long largestFile = 0;  // > 0: the program is ended when it writes a file past this size
    std::string* output = nullptr;  // set: gets what the program writes on its standard output and error
                                    // (at most 64 KiB are kept)
};

constexpr int processTimedOut = -2;

class QMX4_EXPORT Processes {
public:
    virtual ~Processes() = default;
    // Runs `program` (a path, or a name looked up on the program search path) with `args` and waits
    // for it to end. Answers its exit code (0 to 255), 128 + the signal that ended it, or -1 when
    // it could not be started (not found, not executable, bad working directory, input too large),
    // or processTimedOut. A program ended for its file-size limit answers 128 + the signal that ended it.
    // Several threads may run programs at once.
    virtual int run(const std::string& program, const std::vector<std::string>& args,
                    const ProcessOptions& options = {}) = 0;
};

using ProcessesPort = PortSlot<Processes>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Processes)
