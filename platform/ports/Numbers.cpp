/*
 * Converts text to numbers. The textTo... functions share readLeading, which skips white space,
 * takes one sign and accumulates digits while noting when they pass a limit. Each caller then
 * checks its own range and throws the standard exceptions. leadingNumber wraps textToInt64 so that
 * it never throws, and parseNumber and parseInt require the whole text to be the number, read with
 * std::from_chars.
 */
#include "platform/ports/Numbers.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace qmx {

namespace {

// Space plus tab, line feed, vertical tab, form feed and carriage return.
bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

struct Leading {
    bool found = false;
    bool negative = false;
    bool tooLarge = false;  // the digits exceed `limit`
    std::uint64_t magnitude = 0;
};

// Checks before multiplying so the magnitude never passes limit; with limit 4294967295, 429496729
// followed by 6 fails since 429496728 < 429496729. Digits after an overflow are still consumed.
Leading readLeading(const std::u16string& text, std::uint64_t limit = 0xFFFFFFFFull) {
    Leading r;
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) r.negative = text[i++] == u'-';
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        r.found = true;
        const unsigned digit = text[i] - u'0';
        if (r.tooLarge || r.magnitude > (limit - digit) / 10) r.tooLarge = true;
        else r.magnitude = r.magnitude * 10 + digit;
    }
    return r;
}

}  // namespace

std::int32_t textToInt(const std::u16string& text) {
    Leading r = readLeading(text);
    if (!r.found) throw std::invalid_argument("invalid stoi argument");
    // The negative side allows 2^31, so "-2147483648" fits while "2147483648" throws.
    std::uint64_t limit = r.negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (r.tooLarge || r.magnitude > limit) throw std::out_of_range("stoi argument out of range");
    return static_cast<std::int32_t>(r.negative ? -static_cast<std::int64_t>(r.magnitude)
                                                : static_cast<std::int64_t>(r.magnitude));
}

std::int64_t textToInt64(const std::u16string& text) {
    constexpr std::uint64_t largest = 0x8000000000000000ull;  // the magnitude of the lowest value
    Leading r = readLeading(text, largest);
    if (!r.found) throw std::invalid_argument("invalid stoi argument");
    // The limit 2^63 lets "-9223372036854775808" through; the same magnitude without "-" is
    // rejected here.
    if (r.tooLarge || (!r.negative && r.magnitude == largest)) throw std::out_of_range("stoi argument out of range");
    // Negating in unsigned arithmetic avoids overflow on 2^63.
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

std::int64_t leadingNumber(const wstring& text) {
    try {
        return textToInt64(text);
    } catch (const std::invalid_argument&) {
        return 0;
    } catch (const std::out_of_range&) {
        // out_of_range arises only from too many digits, so the sign alone picks the end of the
        // range.
        std::size_t first = text.find_first_not_of(u" \t\n\v\f\r");
        bool negative = first != wstring::npos && text[first] == u'-';
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
}

std::optional<std::uint32_t> parseNumber(std::string_view text) {
    int base = 10;
    // The size test needs a digit after "0x"; "0x" alone is read as decimal, stops at "x" and is
    // rejected.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars takes no "+" or white space, and any trailing character fails the end check.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> parseInt(std::string_view text, int base) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace qmx
