/*
 * Declares the Files port for the machine folder; each override maps a Windows-style file call
 * onto a path under Machine::root, with the definitions in MachineFiles.cpp.
 */
#pragma once
#include "platform/ports/Files.h"

namespace qmx {

// The files of the machine folder (Machine::root), through POSIX and libacl.
class QMX4_EXPORT MachineFiles : public Files {
public:
    wstring knownFolder(KnownFolder folder, bool create) override;
    wstring systemDirectory() override;
    wstring tempDirectory() override;
    wstring scratchDirectory() override;
    // Returns 0 on success, else the errno of mkdir.
    int makeDirectory(const wstring& path) override;
    // No match sets the error to ENOENT; the names come back sorted.
    FindResult findFiles(const wstring& pattern) override;
    AclResult grantEveryoneAccess(const wstring& path) override;
    bool writeFileAtomic(const wstring& path, std::string_view bytes) override;
    // Returns an empty string when the file cannot be made.
    wstring createTempFile(const wstring& folder, wstring_view prefix) override;
    bool deleteFile(const wstring& path) override;
    bool fileExists(const wstring& path) override;
    int writeOutputFile(const wstring& path, std::string_view bytes) override;
    int writeNewFile(const wstring& path, std::string_view bytes) override;
    std::optional<std::string> readFile(const wstring& path) override;
    std::unique_ptr<ReadableFile> openRegularFile(const wstring& path) override;
    std::unique_ptr<FileLock> lockFile(const wstring& path) override;
};

}  // namespace qmx
