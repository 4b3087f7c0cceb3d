#include "platform/posix/PosixFiles.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/posix/UniqueFd.h"

namespace qmx::posix {

bool writeAll(int fd, const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool replaceFile(const std::string& target, std::string_view bytes, bool flushToDisk) {
    // A sibling name of this process and call alone, made with the usual mode (umask applies).
    static std::atomic<unsigned> calls{0};
    std::string tmp = target + "." + std::to_string(::getpid()) + "-" + std::to_string(++calls) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;

    // Keep what the old file allowed.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
        if (acl_t acl = acl_get_file(target.c_str(), ACL_TYPE_ACCESS)) {
            acl_set_fd(fd, acl);
            acl_free(acl);
        }
    }

    bool ok = writeAll(fd, bytes.data(), bytes.size());
    ok = ok && (!flushToDisk || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end whatever the size said: a file may grow, or report no size at all.
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool lockFile(int fd, bool shared) {
    int r;
    while ((r = ::flock(fd, shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
    }
    return r == 0;
}

}  // namespace qmx::posix
