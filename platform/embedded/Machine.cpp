/*
 * Finds the folders the suite works from: the machine root, the data and program folders, and the
 * user name. The root comes from a process-wide override set by setRoot, else from environment
 * variables, else from the user's home folder. The override is the only shared state, and a mutex
 * guards it, so root and setRoot may run on different threads. Every other lookup reads the
 * environment or /proc again on each call and keeps nothing.
 */
#include "platform/embedded/Machine.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace qmx {

namespace {
std::mutex rootLock;
// A function-local static is built on first use, so it is ready even when root is called while
// other statics are being set up.
std::filesystem::path& override() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

std::filesystem::path Machine::root() {
    {
        std::lock_guard<std::mutex> g(rootLock);
        // An empty override means none was set, or setRoot was given an empty path to go back to
        // the default.
        if (!override().empty()) return override();
    }
    // Made absolute here, where it is read: paths the machine stores (a task's program) are used
    // from other folders.
    if (const char* m = std::getenv("QMX4_MACHINE"); m && *m) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(m, ec);
        // When absolute() fails, the variable's text is returned as it stands.
        return ec ? std::filesystem::path(m) : absolute.lexically_normal();
    }
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "qmx4" / "machine";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // HOME is unset or empty, so the password database entry for the real user id gives the
        // home folder.
        if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    // With no home at all, the root falls back to /tmp/.local/share/qmx4/machine.
    return std::filesystem::path(home ? home : "/tmp") / ".local" / "share" / "qmx4" / "machine";
}

void Machine::setRoot(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> g(rootLock);
    override() = folder;
}

std::filesystem::path Machine::programFolder() {
    std::error_code ec;
    // The /proc/self/exe link names the running executable; on error the path is empty, so its
    // parent is empty and not absolute.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

std::filesystem::path Machine::dataFolder() {
    if (const char* d = std::getenv("QMX4_DATA"); d && *d) return d;
    std::error_code ec;
    std::filesystem::path installed = (programFolder() / QMX4_DATA_FROM_BIN).lexically_normal();
    std::filesystem::path built = (programFolder() / QMX4_BUILD_DATA_FROM_BIN).lexically_normal();
    // The installed layout wins unless it is missing and the build layout exists; when neither
    // exists, the installed path is still returned.
    if (!std::filesystem::is_directory(installed, ec) && std::filesystem::is_directory(built, ec)) return built;
    return installed;
}

std::string Machine::userName() {
    // Tries USER first, then the password database, then the fixed name "user".
    if (const char* u = std::getenv("USER"); u && *u) return u;
    if (passwd* pw = getpwuid(getuid())) return pw->pw_name;
    return "user";
}

}  // namespace qmx
