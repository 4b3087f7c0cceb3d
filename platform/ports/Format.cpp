/*
 * Formats a wide printf-style format with typed arguments in the forms of the Windows C run-time.
 * formatArgs walks the format, copies plain text, and parses each directive into a Directive. It
 * then takes arguments in order and converts each through FormatArg's accessors, which turn any
 * stored kind into what the conversion needs. Numbers are rebuilt as narrow directives for
 * fmt::sprintf, while text and characters are padded here. A missing argument is a default
 * FormatArg of kind none, which yields 0 or empty text.
 */
#include "platform/ports/Format.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qmx {

std::int64_t FormatArg::asSigned() const {
    switch (kind_) {
    case Kind::signedInt: return i_;
    case Kind::unsignedInt:
    case Kind::pointer: return static_cast<std::int64_t>(u_);
    case Kind::floating:
        // A number beyond the 64-bit range has no integer value: it takes the nearest limit (NaN 0).
        if (std::isnan(d_)) return 0;
        // 2^63 itself is beyond the int64 maximum, hence >=; -2^63 is exactly the minimum, so it
        // reaches the cast.
        if (d_ >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
        if (d_ < -0x1p63) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(d_);
    default: return 0;
    }
}

// Goes through asSigned, so 3.7 gives 3 and -1.0 gives 0xFFFFFFFFFFFFFFFF.
std::uint64_t FormatArg::asUnsigned() const { return static_cast<std::uint64_t>(asSigned()); }

// Pointers and text give 0.
double FormatArg::asDouble() const {
    switch (kind_) {
    case Kind::floating: return d_;
    case Kind::signedInt: return static_cast<double>(i_);
    case Kind::unsignedInt: return static_cast<double>(u_);
    default: return 0;
    }
}

// Narrow text is read as UTF-8; numbers and pointers give empty text.
wstring FormatArg::asText() const {
    switch (kind_) {
    case Kind::wideText: return wstring(w_);
    case Kind::narrowText: return fromUtf8(n_);
    default: return {};
    }
}

namespace {

// Width and precision stay -1 when the directive gives none; bits stays 32 with no modifier or
// "l".
struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    int bits = 32;  // integer size: 8, 16, 32 or 64
    char16_t conversion = 0;
};

bool isFlag(char16_t c) { return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0'; }

// Widths and precisions stop growing past this many characters.
constexpr int maxField = 999999;

// Advances i past the digits it takes, stopping once n exceeds 99999, so n never passes maxField;
// "1234567" yields 123456 and leaves the "7" unread.
int readNumber(wstring_view f, std::size_t& i) {
    int n = 0;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9' && n <= maxField / 10) n = n * 10 + (f[i++] - u'0');
    return n;
}

// A width or precision given by an argument ("*"), held to the range a written one has.
int fieldArgument(const FormatArg& arg) {
    // Clamped before narrowing to int so a 64-bit argument cannot wrap; the caller handles a
    // negative result.
    return static_cast<int>(std::clamp<std::int64_t>(arg.asSigned(), -maxField, maxField));
}

// Example: flags "-0", width 8, precision 2, length "ll" and 'd' give "%-08.2lld".
std::string narrowDirective(const Directive& s, const char* length, char conversion) {
    std::string out = "%" + s.flags;
    if (s.width >= 0) out += std::to_string(s.width);
    if (s.precision >= 0) out += "." + std::to_string(s.precision);
    out += length;
    out += conversion;
    return out;
}

// Masks the value to the directive's size, then sign-extends it for d and i; with bits 8, 255
// prints "-1" under %d and "255" under %u.
std::string formatInteger(const Directive& s, const FormatArg& arg) {
    char conv = static_cast<char>(s.conversion);
    bool isSigned = conv == 'd' || conv == 'i';
    std::uint64_t raw = arg.asUnsigned();
    switch (s.bits) {
    case 8: raw &= 0xFF; break;
    case 16: raw &= 0xFFFF; break;
    case 32: raw &= 0xFFFFFFFFu; break;
    default: break;
    }
    if (isSigned) {
        std::int64_t v;
        switch (s.bits) {
        case 8: v = static_cast<std::int8_t>(raw); break;
        case 16: v = static_cast<std::int16_t>(raw); break;
        case 32: v = static_cast<std::int32_t>(raw); break;
        default: v = static_cast<std::int64_t>(raw); break;
        }
        return fmt::sprintf(narrowDirective(s, "ll", 'd'), static_cast<long long>(v));
    }
    return fmt::sprintf(narrowDirective(s, "ll", conv), static_cast<unsigned long long>(raw));
}

// Precision cuts by code units, and width pads with spaces on the right when "-" is given;
// "%-5.2s" of "hello" gives "he   ".
wstring padText(const Directive& s, wstring text) {
    if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < text.size()) text.resize(s.precision);
    if (s.width > 0 && static_cast<std::size_t>(s.width) > text.size()) {
        wstring pad(s.width - text.size(), u' ');
        text = s.flags.find('-') != std::string::npos ? text + pad : pad + text;
    }
    return text;
}

}  // namespace

wstring formatArgs(std::size_t bufferChars, wstring_view f, std::initializer_list<FormatArg> args) {
    wstring out;
    const FormatArg* next = args.begin();
    // Once the arguments run out, each further directive gets a default (kind none) argument.
    auto take = [&]() -> FormatArg { return next != args.end() ? *next++ : FormatArg(); };

    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') {
            out += f[i];
            continue;
        }
        // start marks the "%" so an unfinished or unknown directive can be copied as written.
        std::size_t start = i++;
        if (i < f.size() && f[i] == u'%') {
            out += u'%';
            continue;
        }
        Directive s;
        while (i < f.size() && isFlag(f[i])) s.flags += static_cast<char>(f[i++]);
        if (i < f.size() && f[i] == u'*') {
            ++i;
            s.width = fieldArgument(take());
            // A negative "*" width means left-justify, as in printf.
            if (s.width < 0) {
                s.flags += '-';
                s.width = -s.width;
            }
        } else if (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
            s.width = readNumber(f, i);
        }
        if (i < f.size() && f[i] == u'.') {
            ++i;
            if (i < f.size() && f[i] == u'*') {
                ++i;
                // A negative precision from an argument stays negative and so counts as none.
                s.precision = fieldArgument(take());
            } else {
                s.precision = readNumber(f, i);
            }
        }
        // Length modifiers of the Windows run-time: long is 32 bits there.
        if (f.substr(i, 3) == u"I64") { s.bits = 64; i += 3; }
        else if (f.substr(i, 3) == u"I32") { s.bits = 32; i += 3; }
        else if (f.substr(i, 2) == u"ll") { s.bits = 64; i += 2; }
        else if (f.substr(i, 2) == u"hh") { s.bits = 8; i += 2; }
        else if (i < f.size() && f[i] == u'h') { s.bits = 16; ++i; }
        else if (i < f.size() && (f[i] == u'l' || f[i] == u'w' || f[i] == u'L')) { ++i; }
        else if (i < f.size() && (f[i] == u'z' || f[i] == u'j' || f[i] == u't' || f[i] == u'I')) { s.bits = 64; ++i; }
        // The format ends inside a directive: the rest is kept verbatim.
        if (i >= f.size()) {
            out += f.substr(start);
            break;
        }
        s.conversion = f[i];
        switch (s.conversion) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
            out += fromUtf8(formatInteger(s, take()));
            break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
            // The length modifier is dropped for floating-point; only flags, width and precision
            // pass on.
            out += fromUtf8(fmt::sprintf(narrowDirective(s, "", static_cast<char>(s.conversion)), take().asDouble()));
            break;
        case u's': case u'S':
            out += padText(s, take().asText());
            break;
        case u'c': case u'C': {
            FormatArg a = take();
            // The character is the argument's value cut to 16 bits.
            out += padText(s, wstring(1, static_cast<char16_t>(a.asUnsigned())));
            break;
        }
        case u'p':
            // Flags, width and precision are ignored for pointers: always at least eight uppercase
            // hex digits.
            out += fromUtf8(fmt::sprintf("%08llX", static_cast<unsigned long long>(take().asUnsigned())));
            break;
        default:  // not a conversion: keep the text as written
            // No argument is taken, so the following directives keep their arguments.
            out += f.substr(start, i - start + 1);
            break;
        }
    }
    return bufferChars ? cutToBuffer(out, bufferChars) : out;
}

}  // namespace qmx
