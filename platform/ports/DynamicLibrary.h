#pragma once
// Dynamic-library port: code that is loaded at run time from a file (a printer maker's status
// library). A loaded library stays loaded for the life of the process.
#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

class QMX4_EXPORT DynamicLibraries {
public:
    virtual ~DynamicLibraries() = default;
    // Loads the library file at `path`, or takes another reference to it when it is loaded
    // already; null when it cannot be loaded.
    virtual void* loadLibrary(const wstring& path) = 0;
    // The address of the function that the library exports under `name`; null when it has none.
    virtual void* findFunction(void* library, const char* name) = 0;
};

using DynamicLibrariesPort = PortSlot<DynamicLibraries>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::DynamicLibraries)
