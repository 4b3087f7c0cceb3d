#pragma once
// The three roots of the suite's data and the folder helpers of the path operations. Paths use "/";
// every folder returned here ends with "/".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports/Export.h"

namespace folders {

// The shared per-machine data folder ("ProgramData"), created when missing; empty when unavailable.
QMX4_EXPORT std::u16string shared();
// The user's documents folder ("Documents"), created when missing; empty when unavailable.
QMX4_EXPORT std::u16string user();
// The printer driver's folder: the system directory followed by spool/drivers/w32x86/3/.
QMX4_EXPORT std::u16string driver();
// Makes one folder level; an existing folder or any other error is ignored.
QMX4_EXPORT void make(const std::u16string& path);
// The suite's own folder below a root (shared() or user()): "Orvane/QMX4/".
QMX4_EXPORT std::u16string suite();
// The shared product definitions: shared() + suite() + "Products/"; empty when shared() is.
QMX4_EXPORT std::u16string products();
// A product's shared presets: shared() + suite() + "Presets/ID/"; empty when shared() is, or when
// the id is no plain name (an id read from a file never chooses the folder).
QMX4_EXPORT std::u16string sharedPresets(const std::u16string& productID);
// `root` followed by `relative` (folder names each ending with "/"), each level made in turn.
QMX4_EXPORT std::u16string makeLevels(const std::u16string& root, const std::u16string& relative);

// The names of the files the pattern ("FOLDER/*.ovlang.xml") matches, in name order; none, after the
// console line "FindFirstFileEx failed (N)", when the search cannot start or nothing matches.
QMX4_EXPORT std::optional<std::vector<std::u16string>> search(const std::u16string& pattern);

// Whether a text can stand as one file or folder name of its own: not empty, not starting with "."
// (".", ".." and hidden names), and none of the characters file names on Windows forbid (both
// separators among them) nor a control character. Ids and names read from files that users can
// write are joined to paths only when they pass, so they can never choose the folder.
QMX4_EXPORT bool isPlainName(std::u16string_view name);

}  // namespace folders

// Gives every user full access to a file or folder (the "other" entry of its access list), leaving
// every other entry as it is. Answers 0 or the error code, after a console line naming the step
// that failed.
QMX4_EXPORT std::uint32_t grantEveryoneAccess(const std::u16string& path);
