/*
 * Wraps write and flock in loops that retry when a signal interrupts them (EINTR).
 */
#include "platform/PosixFiles.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace qmx::posix {

bool writeAll(int fd, const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as an error, so the loop cannot spin on a descriptor that
        // accepts nothing.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool lockFile(int fd, bool shared) {
    int r;
    while ((r = ::flock(fd, shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
    }
    return r == 0;
}

}  // namespace qmx::posix
