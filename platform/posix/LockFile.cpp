#include "platform/posix/LockFile.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "platform/posix/PosixFiles.h"

namespace qmx::posix {

LockFile::LockFile(const std::filesystem::path& file, bool createFolder) {
    auto open = [&] { return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666); };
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
