#include "platform/posix/PosixFiles.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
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

namespace {

// Writes the bytes into a new sibling of `target` (a name of this process and call alone, made with
// the usual mode); its name, or none with errno set. With `modeOf` the sibling takes that file's
// mode and access list.
std::optional<std::string> writeSibling(const std::string& target, std::string_view bytes, bool flushToDisk,
                                        const std::string* modeOf) {
    static std::atomic<unsigned> calls{0};
    std::string tmp = target + "." + std::to_string(::getpid()) + "-" + std::to_string(++calls) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;

    struct stat st {};
    if (modeOf && ::stat(modeOf->c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
        if (acl_t acl = acl_get_file(modeOf->c_str(), ACL_TYPE_ACCESS)) {
            acl_set_fd(fd, acl);
            acl_free(acl);
        }
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    ok = ok && (!flushToDisk || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (ok) return tmp;
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return std::nullopt;
}

bool writeAt(int fd, std::string_view bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes.data(), bytes.size()) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

std::optional<std::string> readAll(int fd) {
    std::string bytes;
    // Read to the end whatever the size said: a file may grow, or report no size at all.
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool replaceFile(const std::string& target, std::string_view bytes, bool flushToDisk) {
    // Keep what the old file allowed.
    std::optional<std::string> tmp = writeSibling(target, bytes, flushToDisk, &target);
    if (!tmp) return false;
    if (::rename(tmp->c_str(), target.c_str()) == 0) return true;
    int saved = errno;
    ::unlink(tmp->c_str());
    errno = saved;
    return false;
}

bool rewriteInPlace(const std::string& target, std::string_view bytes) {
    UniqueFd fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::optional<std::string> old = readAll(fd.get());
    if (!old) return false;
    if (writeAt(fd.get(), bytes) && ::fsync(fd.get()) == 0) return fd.close();
    writeAt(fd.get(), *old);  // the old content fits where it was
    return false;
}

namespace {

// Where a chain of symbolic links ends: the first name that is not a link (it may not exist).
std::optional<std::string> followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string link(static_cast<std::size_t>(PATH_MAX), '\0');
        ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
        link.resize(static_cast<std::size_t>(n));
        // A relative link is read from the folder of the link.
        std::size_t slash = path.rfind('/');
        path = link.front() == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Writes into a device or FIFO as it is; a FIFO nobody reads is refused, never waited on.
int writeStream(const std::string& target, std::string_view bytes) {
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return errno;
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) return errno != 0 ? errno : EIO;
    return fd.close() ? 0 : errno;
}

}  // namespace

int writeNamedFile(const std::string& target, std::string_view bytes) {
    if (target.empty()) return ENOENT;
    // What the name leads to, through any links (also those of /proc that name no path).
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (S_ISSOCK(st.st_mode)) return EOPNOTSUPP;
        if (!S_ISREG(st.st_mode)) return writeStream(target, bytes);
    } else if (errno != ENOENT) {
        return errno;
    }
    std::optional<std::string> file = followLinks(target);
    if (!file) return errno;
    errno = 0;
    if (replaceFile(*file, bytes, true)) return 0;
    // A file of this user's in a folder that is not theirs is written over in place.
    int error = errno != 0 ? errno : EIO;
    if ((error == EACCES || error == EPERM) && rewriteInPlace(*file, bytes)) return 0;
    return error;
}

int createNewFile(const std::string& target, std::string_view bytes) {
    std::optional<std::string> tmp = writeSibling(target, bytes, true, nullptr);
    if (!tmp) return errno;
    // link() never replaces: a name that is taken (by a file or a link) stays as it is.
    int result = ::link(tmp->c_str(), target.c_str()) == 0 ? 0 : errno;
    ::unlink(tmp->c_str());
    return result;
}

UniqueFd openRegularFile(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;  // closing the descriptor leaves errno as it is
        return {};
    }
    return fd;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file) {
    UniqueFd fd = openRegularFile(file);
    if (!fd) return std::nullopt;
    return readAll(fd.get());
}

std::optional<std::string> readOwnFile(const std::filesystem::path& file, std::size_t limit) {
    return readOwnFileAt(AT_FDCWD, file.c_str(), limit);
}

std::optional<std::string> readOwnFileAt(int folder, const char* name, std::size_t limit) {
    UniqueFd fd(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (!fd) return std::nullopt;
    // Most records are a few lines: one read of a short file is all, with no question about the
    // file first (opened without blocking, a pipe never waits; a folder fails to read).
    char head[4096];
    ssize_t first;
    do first = ::read(fd.get(), head, sizeof head);
    while (first < 0 && errno == EINTR);
    if (first < 0) return std::nullopt;
    if (first > 0 && static_cast<std::size_t>(first) < sizeof head && static_cast<std::size_t>(first) <= limit)
        return std::string(head, static_cast<std::size_t>(first));
    // Empty or longer: only a regular file within the limit is read on.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > limit)
        return std::nullopt;
    // Room for the size it has and one byte more, to see it grew since; grown while it is read,
    // never to more than one byte past the limit (a machine's listing reads thousands of these).
    std::string bytes(std::max(static_cast<std::size_t>(st.st_size), static_cast<std::size_t>(first)) + 1, '\0');
    std::copy(head, head + first, bytes.begin());
    std::size_t done = static_cast<std::size_t>(first);
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > limit) break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        std::size_t asked = bytes.size() - done;
        ssize_t n = ::read(fd.get(), bytes.data() + done, asked);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
        // A regular file reads short only at its end: no further read is needed to learn that.
        if (static_cast<std::size_t>(n) < asked) break;
    }
    if (done > limit) return std::nullopt;
    bytes.resize(done);
    return bytes;
}

bool markInUse(int fd) {
    struct flock mark {};
    mark.l_type = F_WRLCK;
    mark.l_whence = SEEK_SET;  // the whole file
    return ::fcntl(fd, F_OFD_SETLK, &mark) == 0;
}

bool isMarkedInUse(int fd) {
    struct flock mark {};
    mark.l_type = F_WRLCK;
    mark.l_whence = SEEK_SET;
    // Unsure (the question failed) counts as in use: a job is never failed on a guess.
    return ::fcntl(fd, F_OFD_GETLK, &mark) != 0 || mark.l_type != F_UNLCK;
}

bool lockFile(int fd, bool shared) {
    int r;
    while ((r = ::flock(fd, shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
    }
    return r == 0;
}

}  // namespace qmx::posix
