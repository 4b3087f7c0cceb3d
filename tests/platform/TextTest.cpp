// Text crossing to the system: UTF-16 inside, UTF-8 outside, ill-formed text replaced, never refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/ports/Text.h"

TEST(Text, Utf16AndUtf8ConvertBothWays) {
    struct Case {
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"Studio 1", "Studio 1"},
        {u"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // a pair: one character of four bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qmx::toUtf8(c.wide), c.utf8);
        EXPECT_EQ(qmx::fromUtf8(c.utf8), c.wide) << c.utf8;
    }
}

TEST(Text, IllFormedTextBecomesReplacementCharacters) {
    EXPECT_EQ(qmx::toUtf8(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b");  // a lead half alone
    EXPECT_EQ(qmx::toUtf8(u"\xDC00"), "\xEF\xBF\xBD");              // a trail half alone
    struct Case {
        std::string utf8;
        std::u16string wide;
    };
    const Case cases[] = {
        {"\xFF", u"\xFFFD"},
        {"x\xC3", u"x\xFFFD"},              // cut after its first byte
        {"\xE2\x82", u"\xFFFD"},            // one replacement for the longest valid beginning
        {"\xC0\x80", u"\xFFFD\xFFFD"},      // an over-long form
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // a surrogate written as UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(qmx::fromUtf8(c.utf8), c.wide);
}
