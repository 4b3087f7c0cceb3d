#include "platform/ports/Text.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "platform/ports/Format.h"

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
