#include "platform/posix/SpawnProcesses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/posix/PosixFiles.h"
#include "platform/posix/UniqueFd.h"

extern char** environ;

namespace qmx {

namespace {

// A file-actions object that is always destroyed.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// A pipe that already holds all of `input`, ready to be the child's standard input. The input is
// written before the child starts, so a child that ends without reading can never stop the caller.
bool filledPipe(const std::string& input, posix::UniqueFd& readEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd.reset(fds[0]);
    posix::UniqueFd writeEnd(fds[1]);
    // Never wait for a reader: input larger than the pipe holds is refused.
    if (::fcntl(writeEnd.get(), F_SETFL, O_NONBLOCK) != 0) return false;
    return posix::writeAll(writeEnd.get(), input.data(), input.size());
}

}  // namespace

int SpawnProcesses::run(const std::string& program, const std::vector<std::string>& args, const ProcessOptions& options) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    FileActions actions;
    posix::UniqueFd input;
    if (!filledPipe(options.standardInput, input)) return -1;
    posix_spawn_file_actions_adddup2(actions.get(), input.get(), STDIN_FILENO);
    if (options.hidden) {
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), options.workingDirectory.c_str());

    // What this process has said so far comes before anything the child says.
    std::fflush(stdout);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) return -1;
    input.reset();

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace qmx
