#pragma once
// Files port: the machine's folders, folder creation, file search, access rights and safe writes.
// Paths are wide text with "/" separators; every error is an errno-style code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

enum class KnownFolder { programData, documents };

struct FindResult {
    int error = 0;                 // 0, or why the search could not start (ENOENT: nothing matched)
    std::vector<wstring> names;    // matching file names (no folder), sorted
};

// Which step of granting full access to "other" users failed.
enum class AclStep { none, read, merge, write };
struct AclResult {
    AclStep failedStep = AclStep::none;
    std::uint32_t code = 0;
};

// A lock held for as long as the object lives.
class QMX4_EXPORT FileLock {
public:
    virtual ~FileLock() = default;
};

// A file opened for reading piece by piece.
class QMX4_EXPORT ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Up to `size` bytes into `buffer`: the count read, 0 at the end of the file, -1 on an error.
    virtual long long read(void* buffer, std::size_t size) = 0;
    // The size the file reports when opened (may be 0 for a file that still has data).
    virtual long long reportedSize() const = 0;
};

class QMX4_EXPORT Files {
public:
    virtual ~Files() = default;

    // A known folder, created when `create` is set and it is missing; empty when unavailable.
    virtual wstring knownFolder(KnownFolder folder, bool create) = 0;
    // The system directory (no separator at the end).
    virtual wstring systemDirectory() = 0;
    // The temporary folder, ending with "/".
    virtual wstring tempDirectory() = 0;
    // The fixed scratch folder of the suite (what "C:\temp\" was), ending with "/".
    virtual wstring scratchDirectory() = 0;
    // Makes one folder level; 0 or the error code (EEXIST when it is there already).
    virtual int makeDirectory(const wstring& path) = 0;
    // Files whose names match the pattern's last component ("*.ovprod.xml") in the folder before it.
    virtual FindResult findFiles(const wstring& pattern) = 0;
    // Read and write for every user: the "other" entry and the owning group (and the mask) get read
    // and write; a folder also execute, a file never (its "other" execute is taken away). Named
    // entries stay as they are.
    virtual AclResult grantEveryoneAccess(const wstring& path) = 0;
    // Writes `bytes` to a new sibling of `path` and renames it over `path`, so readers see the old
    // file or the whole new one, never a part. The mode and access list of an existing file are
    // kept. False when the file cannot be created (missing folder, no rights) or written.
    // When the folder does not let this user make the sibling but the file is theirs to write (a
    // shared file in a folder of another user), the file is written over in place instead: callers
    // hold its lock (lockFile), and a failed write puts the old content back.
    virtual bool writeFileAtomic(const wstring& path, std::string_view bytes) = 0;

    // Writes a file a person named as output (an export, a picture, a printed file): a symbolic link
    // is followed to what it names and never replaced; a regular file or a new name is written as
    // by writeFileAtomic; an existing device is written into as it is, a FIFO only when something
    // reads it; a folder or a socket is refused. 0, or the error code.
    virtual int writeOutputFile(const wstring& path, std::string_view bytes) = 0;

    // Makes a new empty file with a name of its own in `folder` (ending with "/"): the first three
    // characters of `prefix`, a unique part and ".tmp" (GetTempFileName with unique number 0).
    // Answers its path, or empty when none can be made.
    virtual wstring createTempFile(const wstring& folder, wstring_view prefix) = 0;
    // Deletes a file; false when there is none or it cannot be deleted.
    virtual bool deleteFile(const wstring& path) = 0;
    // Whether there is a file or folder at `path`.
    virtual bool fileExists(const wstring& path) = 0;
    // Writes a file that must not exist yet, whole or not at all: 0, EEXIST when a file (or a link)
    // has the name already, else the error code. Never replaces anything.
    virtual int writeNewFile(const wstring& path, std::string_view bytes) = 0;
    // The whole content of a regular file; none when it is missing, unreadable or anything else
    // (a FIFO or a device is never waited on).
    virtual std::optional<std::string> readFile(const wstring& path) = 0;
    // A regular file opened for reading without waiting on it; null when it is anything else (errno
    // says why: EISDIR for a folder, EINVAL for a FIFO, device or socket).
    virtual std::unique_ptr<ReadableFile> openRegularFile(const wstring& path) = 0;
    // An exclusive lock on `path` for every thread and process of the machine (taken on its
    // companion file PATH.lock, made when missing); waits for it, null when it cannot be had.
    virtual std::unique_ptr<FileLock> lockFile(const wstring& path) = 0;
};

using FilesPort = PortSlot<Files>;


}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Files)
