#pragma once
// What the stand-in status library answers for a printer: a small text file per printer in the
// driver folder's "BidiStandIn" folder, one "key=value" line per setting (UTF-8). `qmx4 standin`
// writes it; the library reads it on every connection.
//
//   model=Aficio MP W7140          the model name
//   online=1  error=0              the state bytes
//   status=3 7                     status identifiers
//   trays=1 2  papers=10 11  rests=100 50       tray lists (the count of "rests" is the number of trays)
//   counters=1 2  counts=12345 678              counter identifiers and values
//   supplies=1 2 3 4 5  quantities=20 30 40 50 10   supply identifiers and their quantities
//   fail=0x400:102 0xC00400:101    requests that fail, with the last-error value they leave
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

using Description = std::map<std::string, std::string>;

// The description file of a printer (its name made a file name: bytes other than letters, digits,
// blank, "-" and "_" are written as %XX).
std::u16string descriptionPath(const std::u16string& printerName);
// Whether that file's name fits in a file name of the file system (255 bytes).
bool descriptionNameFits(const std::u16string& printerName);

// Reads a description; none when the file is missing, unreadable, no regular file or larger than
// 64 KiB. Unknown lines are skipped.
std::optional<Description> readDescription(const std::u16string& path);
// The file's text.
std::string formatDescription(const Description& description);

// Whether `key` is a setting of a description, and `value` a value it takes; an empty text when
// it is, else why not.
std::string checkSetting(const std::string& key, const std::string& value);

// A list of numbers separated by blanks or commas (decimal or 0x hexadecimal); unreadable words are skipped.
std::vector<std::uint32_t> numbersOf(const std::string& text);
// The last-error value that `fail` gives request `mask`; 0 when it does not fail.
int failureOf(const std::string& fail, std::uint32_t mask);

}  // namespace standin
