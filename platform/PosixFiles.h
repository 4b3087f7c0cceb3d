#pragma once
// Small helpers over POSIX file descriptors, for the adapters of the embedded machine.
#include <cstddef>

namespace qmx::posix {

// Writes all the bytes, going on after short writes and interruptions; false on an error.
bool writeAll(int fd, const void* bytes, std::size_t size);

// Waits for a flock on the open file (exclusive unless `shared`); false when it cannot be had.
bool lockFile(int fd, bool shared = false);

}  // namespace qmx::posix
