/*
 * Turns the platform's known folders into the suite's data paths, and wraps the files port's
 * search and access-list calls, writing a diagnostics line when either fails. Each folder built
 * here goes through withSeparator or ends in a literal "/", so callers can append names directly.
 * An empty root is passed on as empty rather than joined, and a product id reaches a path only
 * after isPlainName accepts it.
 */
#include "paths/Folders.h"

#include "platform/ports/Diagnostics.h"
#include "platform/ports/Files.h"

namespace folders {

namespace {
// An empty folder stays empty, because adding "/" would turn "unavailable" into the filesystem
// root. "a/b" becomes "a/b/", and a trailing "/" is not doubled.
std::u16string withSeparator(std::u16string folder) {
    if (!folder.empty() && folder.back() != u'/') folder += u'/';
    return folder;
}
}  // namespace

std::u16string shared() { return withSeparator(qmx::FilesPort::current().knownFolder(qmx::KnownFolder::programData, true)); }

std::u16string user() { return withSeparator(qmx::FilesPort::current().knownFolder(qmx::KnownFolder::documents, true)); }

std::u16string driver() { return qmx::FilesPort::current().systemDirectory() + u"/spool/drivers/w32x86/3/"; }

void make(const std::u16string& path) { qmx::FilesPort::current().makeDirectory(path); }

std::u16string suite() { return u"Orvane/QMX4/"; }

std::u16string products() {
    std::u16string root = shared();
    return root.empty() ? root : root + suite() + u"Products/";
}

std::u16string sharedPresets(const std::u16string& productID) {
    if (!isPlainName(productID)) return {};
    std::u16string root = shared();
    return root.empty() ? root : root + suite() + u"Presets/" + productID + u"/";
}

std::u16string makeLevels(const std::u16string& root, const std::u16string& relative) {
    std::u16string path = root;
    // make creates one level at a time, so each prefix is made before the next. For
    // "Orvane/QMX4/Presets/ID/" it makes root+"Orvane/", then +"QMX4/", +"Presets/" and +"ID/".
    // Text after the last "/" is not made, but it is still in the result.
    for (std::size_t at = 0, end; (end = relative.find(u'/', at)) != std::u16string::npos; at = end + 1) {
        path += relative.substr(at, end + 1 - at);
        make(path);
    }
    return root + relative;
}

std::optional<std::vector<std::u16string>> search(const std::u16string& pattern) {
    qmx::FindResult found = qmx::FilesPort::current().findFiles(pattern);
    if (found.error == 0) return std::move(found.names);
    qmx::diagOut("FindFirstFileEx failed (%d)\n", found.error);
    return std::nullopt;
}

bool isPlainName(std::u16string_view name) {
    if (name.empty() || name.front() == u'.') return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos)
            return false;
    return true;
}

}  // namespace folders

std::uint32_t grantEveryoneAccess(const std::u16string& path) {
    qmx::AclResult r = qmx::FilesPort::current().grantEveryoneAccess(path);
    switch (r.failedStep) {
    case qmx::AclStep::read: qmx::diagOut("GetNamedSecurityInfo Error %u\n", r.code); break;
    case qmx::AclStep::merge: qmx::diagOut("SetEntriesInAcl Error %u\n", r.code); break;
    case qmx::AclStep::write: qmx::diagOut("SetNamedSecurityInfo Error %u\n", r.code); break;
    case qmx::AclStep::none: break;
    }
    return r.code;
}
