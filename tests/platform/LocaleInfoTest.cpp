/*
 * Checks IcuLocaleInfo::isoLanguageName, which names the ISO language of a numeric locale
 * identifier through ICU, including the system-default identifier, which follows ICU's process
 * default locale.
 */
#include <gtest/gtest.h>

#include <unicode/uloc.h>

#include <string>

#include "platform/icu/IcuLocaleInfo.h"
#include "platform/ports/LocaleInfo.h"

namespace {

std::u16string nameOf(std::uint32_t lcid, int chars = 9) {
    char16_t buffer[16] = {};
    int n = qmx::IcuLocaleInfo().isoLanguageName(lcid, buffer, chars);
    std::u16string name(buffer);
    // The return value counts the terminator, so "de" gives 3, and an empty result gives 0.
    EXPECT_EQ(n, name.empty() ? 0 : static_cast<int>(name.size() + 1)) << lcid;
    return name;
}

TEST(IcuLocaleInfo, NamesTheLanguageOfALocaleIdentifier) {
    EXPECT_EQ(nameOf(0x0C07), u"de");  // German (Austria)
    EXPECT_EQ(nameOf(0x0C09), u"en");  // English (Australia)
    EXPECT_EQ(nameOf(0x040C), u"fr");
    EXPECT_EQ(nameOf(0x0C0A), u"es");
    EXPECT_EQ(nameOf(0x0410), u"it");
    EXPECT_EQ(nameOf(0x7FFF), u"");      // unknown to ICU: no name
    EXPECT_EQ(nameOf(0x0C07, 2), u"");   // "de" and its terminator need 3 characters
}

TEST(IcuLocaleInfo, TheSystemDefaultIsTheProcessDefaultLocale) {
    std::string before = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("it_IT", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(nameOf(qmx::LOCALE_SYSTEM_DEFAULT), u"it");
    uloc_setDefault("en_US_POSIX", &status);  // what "C" gives
    EXPECT_EQ(nameOf(qmx::LOCALE_SYSTEM_DEFAULT), u"en");
    // The saved default is restored so that later tests see the locale they started with.
    uloc_setDefault(before.c_str(), &status);
}

}  // namespace
