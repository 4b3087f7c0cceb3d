#pragma once
// An exclusive flock on a lock file of its own, held for as long as the object lives. Every thread
// and process takes it through its own open file, so it serialises them all. The file is created
// when missing (with its folder when `createFolder`), and never opened through a symbolic link.
#include <filesystem>

#include "platform/posix/UniqueFd.h"

namespace qmx::posix {

class LockFile {
public:
    explicit LockFile(const std::filesystem::path& file, bool createFolder = false);

    bool held() const { return static_cast<bool>(fd_); }
    // The open lock file, for callers that keep data in it (the spooler's counters).
    int fd() const { return fd_.get(); }

private:
    UniqueFd fd_;
};

}  // namespace qmx::posix
