#pragma once
// Runs a program of the build (build/bin) as a separate process on a given machine.
#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
    int exitCode = -1;  // as the shell sees it (0 to 255); -1 when it did not end normally
    std::string out;
    std::string err;
};

class RunningProgram {
public:
    // Starts build/bin/PROGRAM (or PROGRAM given by its absolute path) ARGS... with QMX4_MACHINE set to `machine`; its output is collected.
    RunningProgram(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& machine);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    ProgramResult wait();

private:
    int pid_ = -1;
    std::filesystem::path outFile_, errFile_;
};

namespace qmx::test {

// Runs build/bin/PROGRAM ARGS... on `machine` to its end.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& machine);

// Runs build/bin/qmx4 through the shell on `machine`, with `arguments` already quoted for the shell
// (for the tests that need its quoting); `out` gets standard output and error together. The exit code.
int runQmx4Line(const std::string& arguments, const std::filesystem::path& machine, std::string& out);

}  // namespace qmx::test
