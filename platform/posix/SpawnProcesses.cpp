#include "platform/posix/SpawnProcesses.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

// A spawn-attributes object that is always destroyed.
class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Keeps what a program says, up to what is kept, and reads what is there so it never waits on us.
void readOutput(int fd, std::string* output) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (output && output->size() < 65536) output->append(buffer, static_cast<std::size_t>(n));
    }
}

// Waits for the child to end (it is not reaped yet), at most `limit` when `limited`, reading its
// output from `outputFd` (-1: none) meanwhile. True when it has ended.
bool endsWithin(pid_t pid, bool limited, std::chrono::milliseconds limit, int outputFd, std::string* output) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    // (Called through syscall: this C library's header declares pidfd_open without C linkage.)
    posix::UniqueFd pidFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    int reading = outputFd;
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        int timeout = -1;
        if (limited) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            timeout = static_cast<int>(std::min<long long>(left.count(), 1 << 30));
        }
        if (!pidFd) timeout = timeout < 0 ? 50 : std::min(timeout, 50);  // no end to poll for: look again soon
        pollfd fds[2] = {{pidFd.get(), POLLIN, 0}, {reading, POLLIN, 0}};
        if (::poll(fds, 2, timeout) > 0 && reading >= 0 && fds[1].revents) {
            readOutput(reading, output);
            if (fds[1].revents & (POLLHUP | POLLERR)) reading = -1;  // closed: only the end is waited for
        }
    }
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

    // A program with a time limit gets a process group of its own, so that ending it ends what
    // it started too.
    SpawnAttributes attributes;
    if (options.timeLimit > 0) {
        posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(attributes.get(), 0);
    }
    // What this process has said so far comes before anything the child says.
    std::fflush(stdout);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ) != 0) return -1;
    input.reset();
    outputWrite.reset();
    if (options.largestFile > 0) {
        // Set before the program has read its input, let alone written a file; a file past the size
        // ends it (SIGXFSZ), without a core file.
        const rlimit size{options.largestFile, options.largestFile}, noCore{0, 0};
        ::prlimit(pid, RLIMIT_CORE, &noCore, nullptr);
        if (::prlimit(pid, RLIMIT_FSIZE, &size, nullptr) != 0) ::kill(pid, SIGKILL);
    }

    const bool limited = options.timeLimit > 0;
    const int outputFd = options.output ? outputRead.get() : -1;
    const std::chrono::milliseconds limit(options.timeLimit);
    if ((!limited && outputFd < 0) || endsWithin(pid, limited, limit, outputFd, options.output)) {
        const int code = reap(pid);
        if (outputFd >= 0) readOutput(outputFd, options.output);
        return code;
    }
    // Asked to end first; whatever is left of the group a few seconds later is killed.
    ::kill(-pid, SIGTERM);
    endsWithin(pid, true, std::chrono::seconds(5), outputFd, options.output);
    ::kill(-pid, SIGKILL);
    reap(pid);
    return processTimedOut;
}

}  // namespace qmx
