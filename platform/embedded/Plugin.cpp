/*
 * Loads a plugin library from beside the program and returns one of its functions. The installed
 * library folder is preferred, and the build tree's is used only when just that copy exists. On
 * any failure it prints a message that names the path it tried and returns null.
 */
#include "platform/embedded/Plugin.h"

#include <errno.h>

#include <filesystem>

#include "platform/embedded/Machine.h"
#include "platform/ports/Console.h"
#include "platform/ports/DynamicLibrary.h"

namespace qmx {

void* pluginEntry(const char* file, const char* entry) {
    namespace fs = std::filesystem;
    const fs::path program = Machine::programFolder();
    const fs::path installed = (program / QMX4_LIB_FROM_BIN / file).lexically_normal();
    const fs::path built = (program / QMX4_BUILD_LIB_FROM_BIN / file).lexically_normal();
    std::error_code ec;
    // When neither copy exists, the installed path is tried, so the message names the place where
    // an installed copy belongs.
    const fs::path path = !fs::exists(installed, ec) && fs::exists(built, ec) ? built : installed;
    DynamicLibraries& libraries = DynamicLibrariesPort::current();
    // A program that cannot name its own file loads nothing (a relative path would be the current folder's).
    void* library = program.is_absolute() ? libraries.loadLibrary(fromUtf8(path.string())) : nullptr;
    if (void* function = libraries.findFunction(library, entry)) return function;
    // program_invocation_short_name gives the running program's name without its folder.
    printErr("%s: the plugin %s is missing or cannot be loaded; install the Debian package qmx4 again, or "
             "build the suite again (cmake --build BUILD_FOLDER, then cmake --install for an installed copy)\n",
             program_invocation_short_name, path.string());
    return nullptr;
}

}  // namespace qmx
