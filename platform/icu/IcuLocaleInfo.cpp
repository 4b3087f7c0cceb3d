/*
 * Maps a locale identifier to its ISO language code through ICU: the identifier becomes an ICU
 * locale name, its language part is taken, and the result is copied as UTF-16 into the caller's
 * buffer. An identifier ICU cannot map gives nothing.
 */
#include "platform/icu/IcuLocaleInfo.h"

#include <unicode/uloc.h>

#include <string>

#include "platform/ports/Text.h"

namespace qmx {

namespace {

// The language part of an ICU locale name; empty for the root locale or when ICU fails.
std::string languageOf(const char* locale) {
    char language[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = uloc_getLanguage(locale, language, sizeof language, &status);
    // A not-terminated warning means the language filled the buffer exactly, so that result is
    // dropped too.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
    return std::string(language, static_cast<std::size_t>(n));
}

std::string languageOfLcid(std::uint32_t lcid) {
    if (lcid == LOCALE_SYSTEM_DEFAULT) return languageOf(uloc_getDefault());
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(lcid, locale, sizeof locale, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};  // unknown to ICU
    std::string language = languageOf(locale);
    return language.empty() ? languageOf(uloc_getDefault()) : language;
}

}  // namespace

int IcuLocaleInfo::isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) {
    wstring name = fromUtf8(languageOfLcid(lcid));
    // The count includes the terminator: "en" needs at least 3 characters of room and returns 3;
    // with less room nothing is copied and 0 comes back.
    if (name.empty() || bufferChars < 1 || name.size() + 1 > static_cast<std::size_t>(bufferChars)) return 0;
    copyToBuffer(buffer, static_cast<std::size_t>(bufferChars), name);
    return static_cast<int>(name.size() + 1);
}

}  // namespace qmx
