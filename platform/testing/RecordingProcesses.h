#pragma once
// A process runner that writes down every program it is asked to run, with its arguments and
// input, and answers a fixed exit code without running anything; installed for its lifetime.
#include <string>
#include <vector>

#include "platform/ports/Process.h"

namespace qmx {

class RecordingProcesses : public Processes {
public:
    struct Call {
        std::string program;
        std::vector<std::string> args;
        ProcessOptions options;
    };

    explicit RecordingProcesses(int exitCode = 0) : exitCode_(exitCode), scope_(*this) {}

    int run(const std::string& program, const std::vector<std::string>& args, const ProcessOptions& options) override {
        calls.push_back({program, args, options});
        return exitCode_;
    }

    std::vector<Call> calls;

private:
    int exitCode_;
    ScopedAdapter<Processes> scope_;
};

}  // namespace qmx
