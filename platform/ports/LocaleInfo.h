#pragma once
// Locale port: what the system knows about a Windows locale identifier (LCID).
#include <cstdint>

#include "platform/ports/Port.h"

namespace qmx {

// The process's default locale (LOCALE_SYSTEM_DEFAULT).
constexpr std::uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;

class QMX4_EXPORT LocaleInfo {
public:
    virtual ~LocaleInfo() = default;
    // The ISO 639 language name of `lcid` ("de" for 0x0C07) written into a buffer of `bufferChars`
    // wide characters, zero-terminated. Answers the characters written counting the terminator, or 0
    // when the system has no name for the locale or the name does not fit (as GetLocaleInfo does
    // for LOCALE_SISO639LANGNAME).
    virtual int isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) = 0;
};

using LocalePort = PortSlot<LocaleInfo>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::LocaleInfo)
