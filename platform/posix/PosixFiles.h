#pragma once
// Small helpers over POSIX files, for the adapters of the embedded machine.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qmx::posix {

// Writes all the bytes, going on after short writes and interruptions; false on an error.
bool writeAll(int fd, const void* bytes, std::size_t size);

// Writes `bytes` to a new sibling of `target` and renames it over `target`, so readers see the old
// file or the whole new one, never a part; an existing file's mode and access list are kept. With
// `flushToDisk` the bytes reach the disk before the rename (documents a crash must not lose);
// without it the rename alone keeps readers from seeing half a file (records rewritten often).
bool replaceFile(const std::string& target, std::string_view bytes, bool flushToDisk);

// The whole content of a regular file; none when it is missing, unreadable or not a regular file
// (a FIFO or device is never waited on: it is opened without blocking and refused).
std::optional<std::string> readRegularFile(const std::filesystem::path& file);

// Waits for a flock on the open file (exclusive unless `shared`); false when it cannot be had.
bool lockFile(int fd, bool shared = false);

}  // namespace qmx::posix
