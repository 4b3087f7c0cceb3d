#include "platform/posix/DlopenLibraries.h"

#include <dlfcn.h>

namespace qmx {

void* DlopenLibraries::loadLibrary(const wstring& path) {
    // A path without a separator would make dlopen search the system's library folders: the
    // caller names the file it means.
    if (path.find(u'/') == wstring::npos) return nullptr;
    return ::dlopen(toUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* DlopenLibraries::findFunction(void* library, const char* name) {
    return library ? ::dlsym(library, name) : nullptr;
}

}  // namespace qmx
