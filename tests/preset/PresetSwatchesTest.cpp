/*
 * Checks the palette of a Preset, where swatch elements sit under one palette element. Each swatch
 * has a name, an input and an output colour stored as R, G and B text, and an enabled flag. Index
 * accessors walk the swatches in document order and answer empty values for an index that names no
 * swatch, and the searches answer the first matching index or -1. rgb packs the channels the way
 * the accessors answer them: red in the low byte, green next and blue third, so rgb(1, 2, 3) is
 * 0x030201.
 */
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "PresetFixture.h"

namespace {

using SwatchesTest = PresetFixture;

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

std::vector<std::u16string> names(Preset& p) {
    std::vector<std::u16string> v;
    for (int i = 0; i < p.getSwatchCount(); ++i) v.push_back(p.getSwatchName(i));
    return v;
}

// Swatch b is disabled, so tests start with one disabled swatch between two enabled ones.
std::string threeSwatches() {
    return "  <palette>" + swatchXml("a", 1, 2, 3) + swatchXml("b", 4, 5, 6, false) +
           swatchXml("c", 7, 8, 9) + "</palette>\n";
}

TEST_F(SwatchesTest, FirstSwatchCreatesThePaletteAsTheRootsLastChild) {
    Preset p(u"P1");
    load(p, "  <mirror>false</mirror>\n");
    // There is no palette yet; the first swatch creates one after mirror, at the end of the root.
    p.addSwatch(u"first", rgb(1, 2, 3), rgb(4, 5, 6), true);
    p.addSwatch(u"second", rgb(7, 8, 9), rgb(10, 11, 12), false);
    const xercesc::DOMElement* last = p.document->getDocumentElement()->getLastElementChild();
    EXPECT_EQ(std::u16string(last->getTagName()), u"palette");
    EXPECT_EQ(last->getChildElementCount(), 2u);
    EXPECT_EQ(names(p), (std::vector<std::u16string>{u"first", u"second"}));
    EXPECT_EQ(p.getEnabledSwatchCount(), 1);
    EXPECT_TRUE(stillValid(p));
}

TEST_F(SwatchesTest, InsertionPositionsBeforeTheSwatchThereOrAtTheEnd) {
    struct Case {
        int position;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {0, {u"new", u"a", u"b", u"c"}},
        {1, {u"a", u"new", u"b", u"c"}},
        {3, {u"a", u"b", u"c", u"new"}},
        {7, {u"a", u"b", u"c", u"new"}},
        {-1, {u"a", u"b", u"c", u"new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Preset p(u"P1");
        load(p, threeSwatches());
        p.addSwatch(u"new", rgb(9, 9, 9), 0, true, c.position);
        EXPECT_EQ(names(p), c.expected);
        EXPECT_TRUE(stillValid(p));
    }

    Preset empty(u"P1");  // a palette without swatches takes the first at any position
    load(empty, "  <palette/>\n");
    empty.addSwatch(u"only", 0, 0, true, 5);
    EXPECT_EQ(names(empty), std::vector<std::u16string>{u"only"});
}

TEST_F(SwatchesTest, ColoursAreStoredAsThreeChannelsAndReadBackByTheirLowBytes) {
    Preset p(u"P1");
    load(p, "");
    p.addSwatch(u"s", rgb(17, 34, 51), rgb(255, 0, 128), true);
    // Each channel is stored as decimal text.
    EXPECT_EQ(p.getChildValue(u"input", 0, u"R"), u"17");
    EXPECT_EQ(p.getChildValue(u"input", 0, u"G"), u"34");
    EXPECT_EQ(p.getChildValue(u"input", 0, u"B"), u"51");
    EXPECT_EQ(p.getSwatchInput(0), rgb(17, 34, 51));
    EXPECT_EQ(p.getSwatchOutput(0), rgb(255, 0, 128));

    auto* red = static_cast<xercesc::DOMElement*>(p.document->getElementsByTagName(u"R")->item(0));
    red->setTextContent(u"300");
    // 300 reads back as 44, its low byte (300 - 256), while G and B are unchanged.
    EXPECT_EQ(p.getSwatchInput(0), rgb(44, 34, 51));
}

TEST_F(SwatchesTest, ALargePaletteIsReadInOrderSwatchBySwatch) {
    std::string palette;
    for (int i = 0; i < 20000; ++i) palette += swatchXml("s" + std::to_string(i), i % 256, i / 256, 7, i % 3 != 0);
    Preset p(u"P1");
    load(p, "  <palette>" + palette + "</palette>\n");
    const int count = p.getSwatchCount();
    ASSERT_EQ(count, 20000);
    // Swatches whose i is divisible by 3 are disabled, which is 6667 of the 20000 (0, 3, ...,
    // 19998), leaving 13333 enabled.
    EXPECT_EQ(p.getEnabledSwatchCount(), 13333);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        // Green is i / 256, at most 78 here, so every swatch has an input colour of its own.
        const std::uint32_t color = rgb(i % 256, i / 256, 7);
        if (p.getSwatchName(i) != qmx::fromUtf8("s" + std::to_string(i)) || p.isSwatchEnabled(i) != (i % 3 != 0) ||
            p.getSwatchInput(i) != color || p.getSwatchOutput(i) != color)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(p.isSwatchInPalette(u"s19999"), 19999);
    EXPECT_EQ(p.isSwatchInPalette(rgb(19999 % 256, 19999 / 256, 7)), 19999);
}

TEST_F(SwatchesTest, SearchesFindTheFirstMatchingInputOrName) {
    Preset p(u"P1");
    load(p, "  <palette>" + swatchXml("x", 1, 1, 1) + swatchXml("y", 5, 5, 5) + swatchXml("y", 5, 5, 5) + "</palette>\n");
    p.addSwatch(u"z", rgb(2, 2, 2), rgb(200, 100, 50), true);
    // Two swatches share the name y and the input (5, 5, 5); the first, at index 1, is answered.
    EXPECT_EQ(p.isSwatchInPalette(rgb(5, 5, 5)), 1);
    EXPECT_EQ(p.isSwatchInPalette(rgb(200, 100, 50)), -1);  // only an output
    EXPECT_EQ(p.isSwatchInPalette(rgb(5, 5, 5) | 0x01000000u), -1);  // all 32 bits compared
    EXPECT_EQ(p.isSwatchInPalette(u"y"), 1);
    EXPECT_EQ(p.isSwatchInPalette(u"Y"), -1);
}

TEST_F(SwatchesTest, DeleteRenameAndEnableWorkOnTheSwatchNowAtTheIndex) {
    Preset p(u"P1");
    load(p, threeSwatches());
    // Deleting index 0 shifts b to 0 and c to 1.
    p.deleteSwatch(0);
    EXPECT_EQ(p.getSwatchName(0), u"b");
    // Unlike setName, a swatch name is not cut to 31 characters.
    p.setSwatchName(0, u"renamed, and longer than thirty-one characters");
    p.setSwatchEnabled(0, true);
    p.setSwatchEnabled(1, false);
    EXPECT_EQ(names(p), (std::vector<std::u16string>{u"renamed, and longer than thirty-one characters", u"c"}));
    EXPECT_TRUE(p.isSwatchEnabled(0));
    EXPECT_FALSE(p.isSwatchEnabled(1));
    EXPECT_EQ(p.getEnabledSwatchCount(), 1);
    EXPECT_TRUE(stillValid(p));
}

TEST_F(SwatchesTest, AnIndexThatNamesNoSwatchReadsEmptyAndChangesNothing) {
    Preset p(u"P1");
    load(p, threeSwatches());
    std::u16string before = p.Serialize();
    for (int i : {-1, 3, 100}) {
        EXPECT_EQ(p.getSwatchName(i), u"");
        EXPECT_FALSE(p.isSwatchEnabled(i));
        EXPECT_EQ(p.getSwatchInput(i), 0u);
        EXPECT_EQ(p.getSwatchOutput(i), 0u);
        p.setSwatchName(i, u"x");
        p.setSwatchEnabled(i, true);
        p.deleteSwatch(i);
    }
    EXPECT_EQ(p.Serialize(), before);
}

}  // namespace
