#pragma once
// Adapter families with heavy libraries of their own (Qt, CUPS, ICU, ...) are plugins: shared
// libraries in the suite's library folder, loaded when a command first needs one, so a command
// that never draws, never prints through CUPS and never names a locale starts without them. The
// folder is found from the program's own file (/proc/self/exe), never from the environment or the
// current folder: installed, PROGRAM/../lib (or the library folder of the installation); in a build
// folder, build/bin/../lib.
#include "platform/ports/Export.h"

namespace qmx {

// The function `entry` of the plugin `file` (a file name such as "libqmx4cups.so.4"), loading the
// plugin on first use; null, after a line on standard error that names the file and how to get it
// back, when it cannot be loaded or has no such entry.
QMX4_EXPORT void* pluginEntry(const char* file, const char* entry);

// A plugin's entry of type F, or null (see pluginEntry).
template <class F>
F* pluginFunction(const char* file, const char* entry) {
    return reinterpret_cast<F*>(pluginEntry(file, entry));
}

}  // namespace qmx
