#include "platform/ports/Text.h"

#include <unicode/unistr.h>

namespace qmx {

std::string toUtf8(wstring_view text) {
    std::string out;
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

wstring fromUtf8(std::string_view text) {
    auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return wstring(u.getBuffer(), static_cast<std::size_t>(u.length()));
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
