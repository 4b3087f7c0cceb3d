#pragma once
// Small record files of the embedded machine's services: UTF-8 "key=value" lines that a person can
// read and edit. In values, backslash, CR and LF are written as \\, \r and \n.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ports/Export.h"

namespace qmx {

using Record = std::map<std::string, std::string>;

// The record in the file; nothing when it cannot be read. Lines without "=" are skipped.
std::optional<Record> readRecord(const std::filesystem::path& file);
// The record in the file `name` of the folder open as `folder`.
std::optional<Record> readRecordAt(int folder, const char* name);

// Replaces the file whole (a new sibling renamed over it), so readers see the old record or the
// new one. The fields are written in the order given.
bool writeRecord(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& fields);

// Writes the record over the file (made when missing) without renaming: only for records that a
// lock of their own keeps readers away from while they are written.
bool writeRecordInPlace(const std::filesystem::path& file,
                        const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace qmx
