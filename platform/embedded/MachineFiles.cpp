/*
 * Maps the Files port onto the machine folder. Known Windows folders become subfolders of
 * Machine::root, rebuilt on each call so that a setRoot takes effect at once. File calls convert
 * the port's UTF-16 paths to UTF-8 and go to POSIX, libacl or the posix helpers. A lock is a
 * sibling ".lock" file held by a posix::LockFile for as long as the returned object lives. An
 * opened file carries the size that fstat gave when it was opened.
 */
#include <acl/libacl.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/embedded/MachineFiles.h"
#include "platform/embedded/Machine.h"
#include "platform/embedded/MachineReadableFile.h"
#include "platform/posix/LockFile.h"
#include "platform/posix/PosixFiles.h"

namespace qmx {

namespace fs = std::filesystem;

namespace {

wstring folderText(const fs::path& p, bool trailingSeparator) {
    wstring t = fromUtf8(p.string());
    // A trailing separator lets callers append a file name directly: "/m/temp" becomes "/m/temp/",
    // and a path that already ends in '/' is left as it is.
    if (trailingSeparator && (t.empty() || t.back() != u'/')) t += u'/';
    return t;
}

// Creates the folder and its parents; false when it cannot exist.
bool ensureFolder(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    // create_directories' own error is ignored; only the final check counts, so a folder that
    // already exists also gives true.
    return fs::is_directory(p, ec);
}

// Both separators are accepted, so Windows-style patterns split correctly too.
std::size_t lastSeparator(const wstring& path) { return path.find_last_of(u"/\\"); }

// Adapts posix::LockFile to the FileLock port; the lock lasts as long as this object.
class PosixFileLock : public FileLock {
public:
    explicit PosixFileLock(const fs::path& file) : lock_(file) {}
    bool held() const { return lock_.held(); }

private:
    posix::LockFile lock_;
};

}  // namespace

wstring MachineFiles::knownFolder(KnownFolder folder, bool create) {
    fs::path root = Machine::root();
    fs::path p = folder == KnownFolder::programData ? root / "ProgramData"
                                                    : root / "Users" / Machine::userName() / "Documents";
    std::error_code ec;
    // With create false, a missing folder gives an empty string instead of being made.
    if (create ? !ensureFolder(p) : !fs::is_directory(p, ec)) return {};
    return folderText(p, false);
}

wstring MachineFiles::systemDirectory() { return folderText(Machine::root() / "Windows" / "System32", false); }

wstring MachineFiles::tempDirectory() {
    fs::path p = Machine::root() / "Windows" / "Temp";
    // A failure to create the folder is ignored; the path is returned all the same.
    ensureFolder(p);
    return folderText(p, true);
}

wstring MachineFiles::scratchDirectory() {
    fs::path p = Machine::root() / "temp";
    ensureFolder(p);
    return folderText(p, true);
}

int MachineFiles::makeDirectory(const wstring& path) {
    // Returns 0 or errno (EEXIST when the folder is already there); parents are not created, and
    // the process umask trims the 0777 mode.
    return ::mkdir(toUtf8(path).c_str(), 0777) == 0 ? 0 : errno;
}

FindResult MachineFiles::findFiles(const wstring& pattern) {
    FindResult result;
    std::size_t sep = lastSeparator(pattern);
    fs::path folder = sep == wstring::npos ? fs::path(".") : sep == 0 ? fs::path("/") : fs::path(toUtf8(pattern.substr(0, sep)));
    std::string mask = toUtf8(sep == wstring::npos ? pattern : pattern.substr(sep + 1));

    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        result.error = ec.value();
        return result;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // Folders are skipped, so only files can match.
        if (it->is_directory(ec)) continue;
        std::string name = it->path().filename().string();
        // FNM_PERIOD makes a leading dot match only an explicit dot, so "*" does not list hidden
        // files.
        if (::fnmatch(mask.c_str(), name.c_str(), FNM_PERIOD) == 0) result.names.push_back(fileNameText(name));
    }
    std::sort(result.names.begin(), result.names.end());
    // No match is reported as ENOENT, even when the folder was read without error.
    if (result.names.empty()) result.error = ENOENT;
    return result;
}

AclResult MachineFiles::grantEveryoneAccess(const wstring& path) {
    std::string p = toUtf8(path);
    acl_t acl = acl_get_file(p.c_str(), ACL_TYPE_ACCESS);
    if (!acl) return {AclStep::read, static_cast<std::uint32_t>(errno)};

    // A folder must be entered, a file is never run: only folders get execute.
    std::error_code ec;
    const bool folder = fs::is_directory(p, ec);
    // The result starts as a merge failure and is cleared only once the ACL_OTHER entry is
    // reached, so an ACL without that entry reports merge/EINVAL.
    AclResult result{AclStep::merge, EINVAL};
    bool changed = true;
    acl_entry_t entry;
    // The loop stops at the first failed libacl call, which leaves changed false.
    for (int which = ACL_FIRST_ENTRY; changed && acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0) continue;
        // Only the owning group, mask and others entries are widened; the owner and named entries
        // keep their permissions.
        if (tag != ACL_OTHER && tag != ACL_GROUP_OBJ && tag != ACL_MASK) continue;
        acl_permset_t perms;
        changed = acl_get_permset(entry, &perms) == 0 && acl_add_perm(perms, ACL_READ | ACL_WRITE) == 0;
        if (changed && folder) changed = acl_add_perm(perms, ACL_EXECUTE) == 0;
        if (changed && !folder && tag == ACL_OTHER) changed = acl_delete_perm(perms, ACL_EXECUTE) == 0;
        changed = changed && acl_set_permset(entry, perms) == 0;
        if (tag == ACL_OTHER) result = AclResult{};
    }
    // errno here is the one left by the failed libacl call.
    if (!changed) result = {AclStep::merge, static_cast<std::uint32_t>(errno)};
    else if (result.failedStep == AclStep::none && acl_set_file(p.c_str(), ACL_TYPE_ACCESS, acl) != 0)
        result = {AclStep::write, static_cast<std::uint32_t>(errno)};
    // The ACL is freed on every path once acl_get_file has succeeded.
    acl_free(acl);
    return result;
}

bool MachineFiles::writeFileAtomic(const wstring& path, std::string_view bytes) {
    const std::string target = toUtf8(path);
    // Only a permission error (EACCES or EPERM) falls back to rewriting in place; any other
    // failure returns false.
    if (posix::replaceFile(target, bytes, true)) return true;
    // No sibling can be made in a folder of another user: a shared file there is written in place.
    return (errno == EACCES || errno == EPERM) && posix::rewriteInPlace(target, bytes);
}

int MachineFiles::writeOutputFile(const wstring& path, std::string_view bytes) {
    return posix::writeNamedFile(toUtf8(path), bytes);
}

int MachineFiles::writeNewFile(const wstring& path, std::string_view bytes) {
    return posix::createNewFile(toUtf8(path), bytes);
}

std::optional<std::string> MachineFiles::readFile(const wstring& path) { return posix::readRegularFile(toUtf8(path)); }

std::unique_ptr<ReadableFile> MachineFiles::openRegularFile(const wstring& path) {
    posix::UniqueFd fd = posix::openRegularFile(toUtf8(path));
    struct stat st {};
    // Null when the open or fstat fails; the size is taken once, at opening.
    if (!fd || ::fstat(fd.get(), &st) != 0) return nullptr;
    return std::make_unique<MachineReadableFile>(std::move(fd), static_cast<long long>(st.st_size));
}

long long MachineReadableFile::read(void* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(fd_.get(), buffer, size);
        // A read cut short by a signal is retried; any other error returns -1 with errno set.
        if (n >= 0 || errno != EINTR) return n;
    }
}

std::unique_ptr<FileLock> MachineFiles::lockFile(const wstring& path) {
    // The lock is a separate file: "a.reg" is locked through "a.reg.lock".
    auto lock = std::make_unique<PosixFileLock>(fs::path(toUtf8(path) + ".lock"));
    if (!lock->held()) return nullptr;
    return lock;
}

wstring MachineFiles::createTempFile(const wstring& folder, wstring_view prefix) {
    // No separator is added, so the folder must end in one, as tempDirectory's result does. At
    // most 3 prefix characters are kept, then six X's that mkostemps replaces, and the suffix
    // length 4 keeps ".tmp".
    std::string name = toUtf8(folder) + toUtf8(prefix.substr(0, 3)) + "XXXXXX.tmp";
    int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) return {};
    ::close(fd);
    return fromUtf8(name);
}

bool MachineFiles::deleteFile(const wstring& path) { return ::unlink(toUtf8(path).c_str()) == 0; }

bool MachineFiles::fileExists(const wstring& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symlink counts as existing.
    return ::lstat(toUtf8(path).c_str(), &st) == 0;
}

}  // namespace qmx
