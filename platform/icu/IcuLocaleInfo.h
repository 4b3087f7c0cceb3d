#pragma once
#include "platform/ports/LocaleInfo.h"

namespace qmx {

// Through ICU: uloc_getLocaleForLCID, then uloc_getLanguage. LOCALE_SYSTEM_DEFAULT, and an
// identifier that ICU maps to its root locale (no language), stand for ICU's default locale, which
// comes from LC_ALL, LC_MESSAGES or LANG ("C" and "POSIX" give "en").
class QMX4_EXPORT IcuLocaleInfo : public LocaleInfo {
public:
    int isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) override;
};

}  // namespace qmx
