#include "platform/embedded/Machine.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace qmx {

namespace {
std::mutex rootLock;
std::filesystem::path& override() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

std::filesystem::path Machine::root() {
    {
        std::lock_guard<std::mutex> g(rootLock);
        if (!override().empty()) return override();
    }
    if (const char* m = std::getenv("QMX4_MACHINE"); m && *m) return m;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "qmx4" / "machine";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    return std::filesystem::path(home ? home : "/tmp") / ".local" / "share" / "qmx4" / "machine";
}

void Machine::setRoot(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> g(rootLock);
    override() = folder;
}

std::string Machine::userName() {
    if (const char* u = std::getenv("USER"); u && *u) return u;
    if (passwd* pw = getpwuid(getuid())) return pw->pw_name;
    return "user";
}

}  // namespace qmx
