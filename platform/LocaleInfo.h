#pragma once
// Locale port: what the system knows about a Windows locale identifier (LCID).
#include <cstdint>
#include <memory>

#include "platform/Port.h"

namespace qmx {

// The process's default locale (LOCALE_SYSTEM_DEFAULT).
constexpr std::uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;

class LocaleInfo {
public:
    virtual ~LocaleInfo() = default;
    // The ISO 639 language name of `lcid` ("de" for 0x0C07) written into a buffer of `bufferChars`
    // wide characters, zero-terminated. Answers the characters written counting the terminator, or 0
    // when the system has no name for the locale or the name does not fit (as GetLocaleInfo does
    // for LOCALE_SISO639LANGNAME).
    virtual int isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) = 0;

    static std::unique_ptr<LocaleInfo> makeDefault();
};

using LocalePort = PortSlot<LocaleInfo>;

// Through ICU: uloc_getLocaleForLCID, then uloc_getLanguage. LOCALE_SYSTEM_DEFAULT, and an
// identifier that ICU maps to its root locale (no language), stand for ICU's default locale, which
// comes from LC_ALL, LC_MESSAGES or LANG ("C" and "POSIX" give "en").
class IcuLocaleInfo : public LocaleInfo {
public:
    int isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) override;
};

}  // namespace qmx
