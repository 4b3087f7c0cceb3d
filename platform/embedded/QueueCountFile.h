#pragma once
// The number of jobs a printer folder held when it was last counted, kept in N/queue.count beside
// the jobs. Counting reads every name of the folder, milliseconds for a queue of thousands, and
// `printer list` counts every queue. The file holds the count with the folder's modification time
// at counting; the count is believed only while the folder still has that time, so a job added, a
// file removed by hand or a half-written or foreign count file only costs a new count. A count is
// kept only when the folder had not changed for two seconds before counting began: a change within
// one tick of the file system's clock could leave that time as it was.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/posix/UniqueFd.h"

namespace qmx {

class QueueCountFile {
public:
    explicit QueueCountFile(const std::filesystem::path& folder);

    // Makes the empty file of a new printer's folder, so that adding it is the folder's last change
    // until a job comes; false when it cannot be made.
    static bool create(const std::filesystem::path& folder);

    // The kept count, when the folder is as it was when it was counted.
    std::optional<std::uint32_t> count() const;

    // Keeps `count`, just counted, when the folder has not changed since this object looked at it
    // and had not changed for two seconds then (a file system may keep times to 2 s). A folder this
    // user cannot write keeps nothing.
    void keep(std::uint32_t count) const;

private:
    std::filesystem::path folder_;
    struct stat folderBefore_ {};
    timespec lookedAt_ {};  // when folderBefore_ was taken, before any counting
    bool folderKnown_ = false;
    posix::UniqueFd file_;
    bool writable_ = false;
};

}  // namespace qmx
