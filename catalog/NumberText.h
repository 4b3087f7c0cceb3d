#pragma once
// The base-10 conversions with which every document class reads numeric texts: leading white
// space is skipped, one "+" or "-" is taken, then digits up to the first character that is not
// one; the rest of the text is ignored.
#include <cstdint>
#include <string>

#include "platform/ports/Export.h"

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

}  // namespace qmx
