#pragma once
#include "platform/ports/DynamicLibrary.h"

namespace qmx {

// Libraries loaded with dlopen; never closed, so their code stays for the life of the process.
class QMX4_EXPORT DlopenLibraries : public DynamicLibraries {
public:
    void* loadLibrary(const wstring& path) override;
    void* findFunction(void* library, const char* name) override;
};

}  // namespace qmx
