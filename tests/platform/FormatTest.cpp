#include <gtest/gtest.h>

#include <cmath>

#include "platform/ports/Format.h"

using qmx::wformat;
using qmx::wformatN;

TEST(Format, WindowsFormsGiveWindowsTexts) {
    std::u16string name = u"Café";
    struct Case {
        std::u16string got, want;
    } cases[] = {
        {wformat(u"%ws|%s", name, "narrow"), u"Café|narrow"},
        {wformat(u"%i %d %u", -5, 42, 7u), u"-5 42 7"},
        {wformat(u"%lu", 4294967295u), u"4294967295"},
        {wformat(u"%lu", -1), u"4294967295"},  // long is 32 bits there
        {wformat(u"%I64d", -1234567890123LL), u"-1234567890123"},
        {wformat(u"%c%c", u'e', u'n'), u"en"},
        {wformat(u"%02d:%02d", 7, 5), u"07:05"},
        {wformat(u"%08lX", 0xBEEFu), u"0000BEEF"},
        {wformat(u"%x", 255), u"ff"},
        {wformat(u"%-6s|%6s", "ab", "cd"), u"ab    |    cd"},
        {wformat(u"%.2f", 3.14159), u"3.14"},
        {wformat(u"100%%"), u"100%"},
        {wformat(u"%d and %ws"), u"0 and "},  // missing arguments never read past the list
        {wformat(u"%hd", 70000), u"4464"},
        {wformat(u"trailing %"), u"trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, BufferOfNCharactersKeepsNMinusOne) {
    EXPECT_EQ(wformatN(6, u"%ws", u"abcdefgh"), u"abcde");
    EXPECT_EQ(wformatN(260, u"%ws", u"short"), u"short");
    // A surrogate pair is never split by the cut.
    EXPECT_EQ(wformatN(3, u"a%ws", u"\U0001F600"), u"a");
    EXPECT_EQ(wformatN(1, u"anything"), u"");
}

TEST(Format, NarrowFormIsUtf8) {
    EXPECT_EQ(qmx::nformat("%s: %ws (%d)", "Gr\xC3\xBC\xC3\x9F" "e", std::u16string(u"Stra\u00DFe"), 3),
              "Gr\xC3\xBC\xC3\x9F" "e: Stra\xC3\x9F" "e (3)");
}

// Arguments come from files and printers: none of them may make a number the formatter cannot hold.
TEST(Format, ArgumentsOutOfRangeAreHeldToTheirLimits) {
    struct Case {
        std::u16string got, want;
    } cases[] = {
        // A floating-point number for an integer: beyond 64 bits it is the nearest limit, NaN is 0.
        {wformat(u"%I64d", -1.79769e308), u"-9223372036854775808"},
        {wformat(u"%I64d", 1e300), u"9223372036854775807"},
        {wformat(u"%d", std::nan("")), u"0"},
        {wformat(u"%d", 42.9), u"42"},
        // A width from an argument: the smallest int is a left-aligned field, not an overflow.
        {wformat(u"%*d|", -2147483647 - 1, 7).substr(0, 3), u"7  "},
        {std::u16string(1, wformat(u"%*d", -2147483647 - 1, 7).back()), u" "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // Widths and precisions, written or given, stop at 999999 characters.
    EXPECT_EQ(wformat(u"%*d", 2147483647, 1).size(), 999999u);
    EXPECT_EQ(wformat(u"%.*s", -5, "abc"), u"abc");
}
