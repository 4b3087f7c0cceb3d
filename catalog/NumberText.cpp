/*
 * Parses base-10 numbers from UTF-16 text. readLeading skips white space, takes a sign and
 * accumulates digits into a magnitude, flagging tooLarge once the value would pass its limit. Each
 * public conversion then applies its own type's range and error texts.
 */
#include "NumberText.h"

#include <stdexcept>

namespace qmx {

namespace {

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

struct Leading {
    bool found = false;
    bool negative = false;
    bool tooLarge = false;  // the digits exceed `limit`
    std::uint64_t magnitude = 0;
};

Leading readLeading(const std::u16string& text, std::uint64_t limit = 0xFFFFFFFFull) {
    Leading r;
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    // A sign with no digits after it leaves found false, so "-" alone is an invalid argument.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) r.negative = text[i++] == u'-';
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        r.found = true;
        const unsigned digit = text[i] - u'0';
        // Overflow is checked before multiplying. With limit 4294967295 and magnitude 429496729,
        // digit 6 fails since (4294967295-6)/10 = 429496728, while digit 5 passes and gives
        // 4294967295.
        if (r.tooLarge || r.magnitude > (limit - digit) / 10) r.tooLarge = true;
        else r.magnitude = r.magnitude * 10 + digit;
    }
    return r;
}

}  // namespace

std::int32_t textToInt(const std::u16string& text) {
    Leading r = readLeading(text);
    if (!r.found) throw std::invalid_argument("invalid stoi argument");
    // The negative limit is one larger, so "-2147483648" is accepted.
    std::uint64_t limit = r.negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (r.tooLarge || r.magnitude > limit) throw std::out_of_range("stoi argument out of range");
    return static_cast<std::int32_t>(r.negative ? -static_cast<std::int64_t>(r.magnitude)
                                                : static_cast<std::int64_t>(r.magnitude));
}

std::int64_t textToInt64(const std::u16string& text) {
    constexpr std::uint64_t largest = 0x8000000000000000ull;  // the magnitude of the lowest value
    Leading r = readLeading(text, largest);
    if (!r.found) throw std::invalid_argument("invalid stoi argument");
    // A magnitude of exactly 2^63 fits only as a negative value.
    if (r.tooLarge || (!r.negative && r.magnitude == largest)) throw std::out_of_range("stoi argument out of range");
    // Unsigned subtraction wraps, so a magnitude of 2^63 becomes the lowest int64 value without
    // signed overflow.
    return r.negative ? static_cast<std::int64_t>(0 - r.magnitude) : static_cast<std::int64_t>(r.magnitude);
}

std::uint32_t textToUInt(const std::u16string& text) {
    Leading r = readLeading(text);
    if (!r.found) throw std::invalid_argument("invalid stoul argument");
    if (r.tooLarge) throw std::out_of_range("stoul argument out of range");
    auto value = static_cast<std::uint32_t>(r.magnitude);
    // "-1" gives 4294967295.
    return r.negative ? static_cast<std::uint32_t>(0u - value) : value;
}

}  // namespace qmx
