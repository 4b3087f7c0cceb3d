#pragma once
// Small helpers over POSIX files, for the adapters of the embedded machine.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/UniqueFd.h"

namespace qmx::posix {

// Writes all the bytes, going on after short writes and interruptions; false on an error.
bool writeAll(int fd, const void* bytes, std::size_t size);

// Writes `bytes` to a new sibling of `target` and renames it over `target`, so readers see the old
// file or the whole new one, never a part; an existing file's mode and access list are kept. With
// `flushToDisk` the bytes reach the disk before the rename (documents a crash must not lose);
// without it the rename alone keeps readers from seeing half a file (records rewritten often).
bool replaceFile(const std::string& target, std::string_view bytes, bool flushToDisk);

// Writes `bytes` over the file itself from its start, without renaming (for a file whose folder
// this user cannot write); the caller holds the file's lock. A failed write puts the old content
// back, so the file is never left cut short. Never follows a symbolic link.
bool rewriteInPlace(const std::string& target, std::string_view bytes);

// Writes a file a person named as output. A symbolic link is followed to what it names, which is
// judged in its place: a regular file (or a new name) is replaced by replaceFile, a device is
// written into as it is, a FIFO only when someone reads it; anything else (a folder, a socket) is
// refused. A link is never replaced by a file. 0, or the error.
int writeNamedFile(const std::string& target, std::string_view bytes);

// Writes a file that must not exist yet: a flushed sibling linked to the name, so the file appears
// whole or not at all and nothing in its place (file or link) is replaced. 0, EEXIST, or the error.
int createNewFile(const std::string& target, std::string_view bytes);

// A regular file opened for reading without waiting on it (a FIFO or device is refused, not
// waited on); an empty descriptor when it is missing, unreadable or not a regular file (errno then
// says why: EISDIR for a folder, EINVAL for a FIFO, device or socket).
UniqueFd openRegularFile(const std::filesystem::path& file);

// The whole content of a regular file; none when it is missing, unreadable or not a regular file
// (a FIFO or device is never waited on: it is opened without blocking and refused).
std::optional<std::string> readRegularFile(const std::filesystem::path& file);

// As readRegularFile, for the machine's own files: a symbolic link is never followed, and a file
// of more than `limit` bytes is refused without being read whole. Nothing is ever waited on; a
// short first read is taken as the whole file without asking what the file is, so a pipe whose
// writer has already written reads as that text (an empty one, or a folder, is refused).
std::optional<std::string> readOwnFile(const std::filesystem::path& file, std::size_t limit);
// The same for the file `name` of the folder open as `folder` (a listing of thousands of files
// looks each one up in its folder, not from the root again).
std::optional<std::string> readOwnFileAt(int folder, const char* name, std::size_t limit);

// A mark that a process is at work on the file, held through its open file (a record lock, apart
// from flock) until that is closed, also when the process is killed. Taking it needs a file opened
// for writing; anyone can ask whether some other open file holds it.
bool markInUse(int fd);
bool isMarkedInUse(int fd);

// Waits for a flock on the open file (exclusive unless `shared`); false when it cannot be had.
bool lockFile(int fd, bool shared = false);

}  // namespace qmx::posix
