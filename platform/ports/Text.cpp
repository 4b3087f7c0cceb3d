/*
 * Converts between the suite's UTF-16 strings and UTF-8 with ICU's header macros, and fits text
 * into fixed buffers. Each conversion sizes its output for the worst case, appends with the
 * unchecked macros, then shrinks to what was written. fileNameText builds on isUtf8 and fromUtf8,
 * and copyToBuffer builds on cutToBuffer.
 */
#include "platform/ports/Text.h"

// ICU's UTF-8 and UTF-16 macros only: they need no ICU library at run time, so a program that
// only passes text to the system never loads ICU.
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/ports/Format.h"

namespace qmx {

std::string toUtf8(wstring_view text) {
    // A UTF-16 unit gives at most 3 UTF-8 bytes, and a pair of two units gives 4, so three times
    // the size always suffices for U8_APPEND_UNSAFE.
    std::string out(text.size() * 3, '\0');
    const char16_t* s = text.data();
    const std::size_t length = text.size();
    auto* d = reinterpret_cast<uint8_t*>(out.data());
    std::size_t at = 0;
    for (std::size_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(s, i, length, c);
        if (U_IS_SURROGATE(c)) c = 0xFFFD;  // a lone half of a pair
        U8_APPEND_UNSAFE(d, at, c);
    }
    out.resize(at);
    return out;
}

wstring fromUtf8(std::string_view text) {
    // A UTF-8 byte gives at most one UTF-16 unit: a 4-byte sequence becomes a pair, and each
    // ill-formed sequence becomes one U+FFFD.
    wstring out(text.size(), u'\0');
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    char16_t* d = out.data();
    std::size_t at = 0;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT_OR_FFFD(s, i, length, c);
        U16_APPEND_UNSAFE(d, at, c);
    }
    out.resize(at);
    return out;
}

bool isUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

wstring fileNameText(std::string_view bytes) {
    if (isUtf8(bytes)) return fromUtf8(bytes);
    wstring out;
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Well-formed sequences are converted one at a time; each byte of an ill-formed one
        // becomes four units, so byte 0xFF shows as \xFF.
        if (c >= 0) out += fromUtf8(bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        else
            for (int32_t b = start; b < i; ++b) out += wformat(u"\\x%02X", static_cast<unsigned>(s[b]));
    }
    return out;
}

wstring cutToBuffer(wstring_view text, std::size_t capacity) {
    if (capacity == 0) return {};
    std::size_t n = std::min(text.size(), capacity - 1);
    // Do not leave half of a surrogate pair behind.
    if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    return wstring(text.substr(0, n));
}

void copyToBuffer(char16_t* buffer, std::size_t capacity, wstring_view text) {
    if (!buffer || capacity == 0) return;
    wstring cut = cutToBuffer(text, capacity);
    std::char_traits<char16_t>::copy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = u'\0';
}

}  // namespace qmx
