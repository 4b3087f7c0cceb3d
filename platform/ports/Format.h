#pragma once
// printf-style formatting that gives the texts the suite has always printed, for every module.
//
// The forms are those of the Windows C run-time: "%ws" and "%s" take a string, "%c" a character,
// "%d"/"%i"/"%u"/"%x"/"%X"/"%o" an integer whose size follows the length modifier ("h", none or "l"
// for 32 bits, "ll" or "I64" for 64 bits), "%f"/"%e"/"%g" a floating-point number, with flags,
// width and precision as usual. Arguments are typed, so a wrong or missing argument can never read
// beyond the stack: a missing one formats as 0 or as an empty string.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ports/Text.h"

namespace qmx {

class QMX4_EXPORT FormatArg {
public:
    enum class Kind { none, signedInt, unsignedInt, floating, wideText, narrowText, pointer };

    FormatArg() = default;
    FormatArg(char16_t c) : kind_(Kind::unsignedInt), u_(c) {}
    FormatArg(char c) : kind_(Kind::signedInt), i_(static_cast<unsigned char>(c)) {}
    FormatArg(bool b) : kind_(Kind::signedInt), i_(b ? 1 : 0) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : kind_(Kind::signedInt), i_(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    FormatArg(T v) : kind_(Kind::unsignedInt), u_(v) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(double d) : kind_(Kind::floating), d_(d) {}
    FormatArg(float d) : kind_(Kind::floating), d_(d) {}
    FormatArg(const char16_t* s) : kind_(Kind::wideText), w_(s ? wstring_view(s) : wstring_view(u"(null)")) {}
    FormatArg(char16_t* s) : FormatArg(static_cast<const char16_t*>(s)) {}
    FormatArg(const wstring& s) : kind_(Kind::wideText), w_(s) {}
    FormatArg(wstring_view s) : kind_(Kind::wideText), w_(s) {}
    FormatArg(const char* s) : kind_(Kind::narrowText), n_(s ? std::string_view(s) : std::string_view("(null)")) {}
    FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
    FormatArg(const std::string& s) : kind_(Kind::narrowText), n_(s) {}
    FormatArg(std::string_view s) : kind_(Kind::narrowText), n_(s) {}
    FormatArg(const void* p) : kind_(Kind::pointer), u_(reinterpret_cast<std::uintptr_t>(p)) {}

    Kind kind() const { return kind_; }
    std::int64_t asSigned() const;
    std::uint64_t asUnsigned() const;
    double asDouble() const;
    wstring asText() const;

private:
    Kind kind_ = Kind::none;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    wstring_view w_;
    std::string_view n_;
};

// Formats into a buffer of `bufferChars` wide characters (0: no limit), so the result holds at most
// bufferChars - 1 code units.
QMX4_EXPORT wstring formatArgs(std::size_t bufferChars, wstring_view format, std::initializer_list<FormatArg> args);

template <class... A>
wstring wformat(wstring_view format, const A&... args) {
    return formatArgs(0, format, {FormatArg(args)...});
}

template <class... A>
wstring wformatN(std::size_t bufferChars, wstring_view format, const A&... args) {
    return formatArgs(bufferChars, format, {FormatArg(args)...});
}

// The narrow form: the format and the result are UTF-8.
template <class... A>
std::string nformat(std::string_view format, const A&... args) {
    return toUtf8(formatArgs(0, fromUtf8(format), {FormatArg(args)...}));
}

}  // namespace qmx
