/*
 * Pins the text-to-number helpers. Each one skips leading whitespace, takes an optional sign,
 * reads the number at the start and ignores what follows. Failures raise std::invalid_argument or
 * std::out_of_range with the same messages as std::stoi and std::stoul. The signed form covers 32
 * bits, the unsigned form wraps negatives, and the 64-bit form reads values beyond 32 bits.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ports/Numbers.h"
#include "platform/ports/Text.h"

// INT32_MIN and 2147483647 are accepted exactly, while one past either end raises out_of_range in
// the next test.
TEST(NumberText, SignedReadsTheLeadingNumber) {
    struct {
        std::u16string text;
        std::int32_t value;
    } cases[] = {{u"42", 42}, {u" 12abc", 12}, {u"\t-5", -5}, {u"+7", 7}, {u"3x", 3},
                 {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN}, {u"0007", 7}};
    for (const auto& c : cases) EXPECT_EQ(qmx::textToInt(c.text), c.value) << qmx::toUtf8(c.text);
}

TEST(NumberText, SignedErrorsCarryTheirTexts) {
    // " + 1" fails because no space may stand between the sign and the digits, and a lone sign has
    // no digits at all.
    for (std::u16string bad : {u"", u"abc", u"x3", u"-", u" + 1"}) {
        try {
            qmx::textToInt(bad);
            ADD_FAILURE() << "no error for " << qmx::toUtf8(bad);
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "invalid stoi argument");
        }
    }
    for (std::u16string big : {u"2147483648", u"-2147483649", u"99999999999999999999999"}) {
        try {
            qmx::textToInt(big);
            ADD_FAILURE() << "no error for " << qmx::toUtf8(big);
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "stoi argument out of range");
        }
    }
}

TEST(NumberText, UnsignedWrapsNegativesAndRejectsMoreThan32Bits) {
    EXPECT_EQ(qmx::textToUInt(u"4294967295"), 4294967295u);
    // "-1" wraps to the largest 32-bit value instead of being refused.
    EXPECT_EQ(qmx::textToUInt(u"-1"), 4294967295u);
    EXPECT_EQ(qmx::textToUInt(u" 17 presets"), 17u);
    // The inner try checks the message and rethrows, so EXPECT_THROW still sees the exception
    // type.
    EXPECT_THROW(
        try { qmx::textToUInt(u"4294967296"); } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "stoul argument out of range");
            throw;
        },
        std::out_of_range);
    EXPECT_THROW(
        try { qmx::textToUInt(u"none"); } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "invalid stoul argument");
            throw;
        },
        std::invalid_argument);
}

TEST(NumberText, SixtyFourBitFormReadsTimesPast2038) {
    EXPECT_EQ(qmx::textToInt64(u"2147483648"), 2147483648LL);
    EXPECT_EQ(qmx::textToInt64(u"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(qmx::textToInt64(u"9223372036854775807 s"), INT64_MAX);
    EXPECT_THROW(qmx::textToInt64(u"9223372036854775808"), std::out_of_range);
    EXPECT_THROW(qmx::textToInt64(u"99999999999999999999"), std::out_of_range);
    EXPECT_THROW(qmx::textToInt64(u"later"), std::invalid_argument);
}
