/*
 * Runs test programs as child processes with QMX4_MACHINE set to a machine folder. RunningProgram
 * spawns directly, with stdin from /dev/null and stdout and stderr in per-run temporary files;
 * wait reaps the child and reads both files, and the destructor reaps an unwaited child and
 * deletes them. runQmx4Line goes through the shell instead.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/TempMachine.h"

extern char** environ;

namespace fs = std::filesystem;

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& machine) {
    static std::atomic<int> runs{0};
    // The process id plus a counter shared by every instance keeps each run's file names distinct,
    // such as 4120-1 then 4120-2.
    std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    outFile_ = fs::temp_directory_path() / ("qmx4-run-" + tag + ".out");
    errFile_ = fs::temp_directory_path() / ("qmx4-run-" + tag + ".err");

    // A program of the build by its name; a system program by its absolute path.
    std::string path = program.starts_with('/') ? program : std::string(QMX4_BIN_DIR) + "/" + program;
    std::vector<std::string> argStrings{path};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    // Drops any inherited QMX4_MACHINE, 13 being its prefix length with the equals sign, so the
    // child sees only this machine's.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QMX4_MACHINE=", 13) != 0) envStrings.push_back(*e);
    envStrings.push_back("QMX4_MACHINE=" + machine.string());
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    // On failure pid_ stays -1, so wait returns exit code -1 with empty output.
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) wait();
    std::error_code ec;
    fs::remove(outFile_, ec);
    fs::remove(errFile_, ec);
}

ProgramResult RunningProgram::wait() {
    ProgramResult result;
    if (pid_ <= 0) return result;
    int status = 0;
    // Repeats only when a signal interrupts waitpid.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Later calls to wait, and the destructor, then skip reaping.
    pid_ = -1;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = qmx::test::readText(outFile_);
    result.err = qmx::test::readText(errFile_);
    return result;
}

namespace qmx::test {

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& machine) {
    return RunningProgram(program, args, machine).wait();
}

int runQmx4Line(const std::string& arguments, const fs::path& machine, std::string& out) {
    fs::path outFile = machine / "out.txt";
    // Paths are single-quoted but arguments are pasted as given, so the caller's shell quoting
    // applies.
    std::string command = "QMX4_MACHINE='" + machine.string() + "' '" + QMX4_BIN_DIR + "/qmx4' " + arguments + " >'" +
                          outFile.string() + "' 2>&1";
    int status = std::system(command.c_str());
    out = readText(outFile);
    // -1 when the shell did not exit normally, such as after a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qmx::test
