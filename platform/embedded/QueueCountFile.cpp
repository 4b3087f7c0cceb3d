/*
 * Caches a printer folder's job count in a fixed-width line tied to the folder's modification
 * time. The constructor records the folder's status and when it looked, then opens the count file
 * read-write (creating it) or, failing that, read-only. count() reads the line under a shared lock
 * and trusts it only when its stored time equals the time the constructor saw. keep() writes a new
 * line under an exclusive lock only if the folder still has that time and had already been
 * unchanged for two seconds.
 */
#include "platform/embedded/QueueCountFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/posix/PosixFiles.h"

namespace qmx {

namespace {

constexpr const char* fileName = "queue.count";

// "COUNT SECONDS NANOSECONDS\n", always this wide, so a new count is written over the old one.
constexpr int lineSize = 10 + 1 + 20 + 1 + 9 + 1;

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Reads one number and skips the single separator after it. It fails when there are no digits or
// the number runs to the end of the text, so the last field must still be followed by its newline.
template <class T>
bool parseField(std::string_view& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || end == text.data() + text.size()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);  // the blank or newline after it
    return true;
}

}  // namespace

bool QueueCountFile::create(const std::filesystem::path& folder) {
    return posix::createNewFile((folder / fileName).string(), "") == 0;
}

QueueCountFile::QueueCountFile(const std::filesystem::path& folder) : folder_(folder) {
    folderKnown_ = ::stat(folder_.c_str(), &folderBefore_) == 0;
    if (!folderKnown_) return;
    ::clock_gettime(CLOCK_REALTIME, &lookedAt_);
    std::filesystem::path file = folder_ / fileName;
    int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // When this open creates the file, the folder's time moves after folderBefore_ was taken, so
    // this object's keep() finds the folder changed and keeps nothing.
    file_.reset(::open(file.c_str(), O_RDWR | O_CREAT | flags, 0666));
    writable_ = static_cast<bool>(file_);
    if (!file_) file_.reset(::open(file.c_str(), O_RDONLY | flags));
    struct stat own {};
    // O_NONBLOCK keeps a FIFO of this name from blocking the open, and anything that is not a
    // regular file is then dropped.
    if (file_ && (::fstat(file_.get(), &own) != 0 || !S_ISREG(own.st_mode))) file_.reset();
}

std::optional<std::uint32_t> QueueCountFile::count() const {
    // A writer holding the exclusive lock makes this return nothing at once rather than wait for
    // it.
    if (!folderKnown_ || !file_ || ::flock(file_.get(), LOCK_SH | LOCK_NB) != 0) return std::nullopt;
    char line[lineSize];
    ssize_t n = ::pread(file_.get(), line, sizeof line, 0);
    ::flock(file_.get(), LOCK_UN);
    // A freshly created empty file reads 0 bytes and so gives no count.
    if (n != lineSize || line[lineSize - 1] != '\n') return std::nullopt;
    std::string_view text(line, sizeof line);
    std::uint32_t count = 0;
    long long seconds = 0;
    long nanoseconds = 0;
    if (!parseField(text, count) || !parseField(text, seconds) || !parseField(text, nanoseconds) || !text.empty())
        return std::nullopt;
    if (!sameTime(folderBefore_.st_mtim, timespec{static_cast<time_t>(seconds), nanoseconds})) return std::nullopt;
    return count;
}

void QueueCountFile::keep(std::uint32_t count) const {
    if (!folderKnown_ || !writable_) return;
    struct stat after {};
    if (::stat(folder_.c_str(), &after) != 0 || !sameTime(after.st_mtim, folderBefore_.st_mtim)) return;
    // Two seconds at least between the last change and the look before counting.
    long long sinceChange =
        (lookedAt_.tv_sec - after.st_mtim.tv_sec) * 1000000000LL + (lookedAt_.tv_nsec - after.st_mtim.tv_nsec);
    // Folder changed at 100.5 s and looked at at 102.0 s gives 1.5e9 ns, under two seconds, so
    // nothing is kept.
    if (sinceChange < 2000000000LL) return;
    char line[lineSize + 1];
    std::snprintf(line, sizeof line, "%010u %020lld %09ld\n", count, static_cast<long long>(after.st_mtim.tv_sec),
                  static_cast<long>(after.st_mtim.tv_nsec));
    if (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0) return;  // another process is keeping it now
    [[maybe_unused]] ssize_t w = ::pwrite(file_.get(), line, lineSize, 0);
    ::flock(file_.get(), LOCK_UN);
}

}  // namespace qmx
