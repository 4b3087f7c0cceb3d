#pragma once
// Every number the suite reads from text, in the forms each kind of text has.
//
// Document texts (the textTo... conversions): leading white space is skipped, one "+" or "-" is
// taken, then decimal digits up to the first character that is not one; the rest of the text is
// ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ports/Export.h"
#include "platform/ports/Text.h"

namespace qmx {

// Throws std::invalid_argument("invalid stoi argument") when no number leads the text and
// std::out_of_range("stoi argument out of range") outside the signed 32-bit range.
QMX4_EXPORT std::int32_t textToInt(const std::u16string& text);

// The 64-bit form, for the times the suite writes with "%I64d"; the same errors and texts.
QMX4_EXPORT std::int64_t textToInt64(const std::u16string& text);

// The unsigned form: a leading "-" negates modulo 2^32. Throws std::invalid_argument("invalid
// stoul argument") and std::out_of_range("stoul argument out of range") when the digits exceed
// 32 bits.
QMX4_EXPORT std::uint32_t textToUInt(const std::u16string& text);

// A number typed into a dialog's field, read as textToInt64 reads it but never failing: 0 when no
// digit leads the text, the nearest end of the 64-bit range when it is too long.
QMX4_EXPORT std::int64_t leadingNumber(const wstring& text);

// A number as records and command lines hold it: decimal or "0x" hexadecimal, 32 bits, nothing
// else around it (no sign, no white space).
QMX4_EXPORT std::optional<std::uint32_t> parseNumber(std::string_view text);

// A command-line number in `base`: the whole text, an optional "-" and digits, within int's range.
QMX4_EXPORT std::optional<int> parseInt(std::string_view text, int base = 10);

}  // namespace qmx
