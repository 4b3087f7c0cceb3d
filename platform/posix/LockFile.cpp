#include "platform/posix/LockFile.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "platform/posix/PosixFiles.h"

namespace qmx::posix {

LockFile::LockFile(const std::filesystem::path& file, bool createFolder) {
    auto open = [&] {
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        // A lock file of another user that this one may not write still locks: flock needs no write.
        if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        return fd;
    };
    int fd = open();
    if (fd < 0 && errno == ENOENT && createFolder) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        fd = open();
    }
    fd_.reset(fd);
    if (fd_ && !lockFile(fd_.get())) fd_.reset();
}

}  // namespace qmx::posix
