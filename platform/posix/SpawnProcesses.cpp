#include "platform/posix/SpawnProcesses.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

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

int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return exitCodeOf(status);
}

// Keeps what a program says, up to what is kept, and reads on to its end so it never waits on us.
void readOutput(int fd, std::string* output) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (output && output->size() < 65536) output->append(buffer, static_cast<std::size_t>(n));
    }
}

// Waits for the program to end, reading its output, and ends it at the deadline.
int watch(pid_t pid, int outputFd, const ProcessOptions& options) {
    posix::UniqueFd process(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (!process) return waitFor(pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeLimitMs);
    int reading = outputFd;
    for (;;) {
        int timeout = -1;
        if (options.timeLimitMs > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                break;
            }
            timeout = static_cast<int>(left.count()) + 1;
        }
        pollfd fds[2] = {{process.get(), POLLIN, 0}, {reading, POLLIN, 0}};
        int ready = ::poll(fds, reading >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0 && (fds[0].revents & POLLIN)) break;
        if (ready > 0 && reading >= 0 && fds[1].revents) {
            readOutput(reading, options.output);
            if (fds[1].revents & (POLLHUP | POLLERR)) reading = -1;  // closed: only the end is waited for
        }
    }
    int code = waitFor(pid);
    if (outputFd >= 0) readOutput(outputFd, options.output);
    return code;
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
    posix::UniqueFd outputRead, outputWrite;
    if (options.output) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
        outputRead.reset(fds[0]);
        outputWrite.reset(fds[1]);
        // Read without waiting: what is there is taken, the rest when the poll says so.
        ::fcntl(outputRead.get(), F_SETFL, O_NONBLOCK);
        posix_spawn_file_actions_adddup2(actions.get(), outputWrite.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(actions.get(), outputWrite.get(), STDERR_FILENO);
    } else if (options.hidden) {
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), options.workingDirectory.c_str());

    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) return -1;
    input.reset();
    outputWrite.reset();
    if (options.largestFile > 0) {
        // Set before the program has read its input, let alone written a file; a file past the size
        // ends it (SIGXFSZ), without a core file.
        const rlimit size{options.largestFile, options.largestFile}, noCore{0, 0};
        ::prlimit(pid, RLIMIT_CORE, &noCore, nullptr);
        if (::prlimit(pid, RLIMIT_FSIZE, &size, nullptr) != 0) ::kill(pid, SIGKILL);
    }
    if (options.timeLimitMs <= 0 && !options.output) return waitFor(pid);
    return watch(pid, options.output ? outputRead.get() : -1, options);
}

}  // namespace qmx
