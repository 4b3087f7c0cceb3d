/*
 * Checks the typed settings of a Preset, which live as elements under the root. Setters write an
 * element's text, appending the element at the end of the root when it is absent, and getters read
 * it back. Without a document the getters answer fixed empty values and the setters do nothing.
 * Texts compare exactly, and numbers convert with stoi-like rules that throw on absent or
 * out-of-range text. The fixture's stillValid checks that edits keep the document valid against
 * the schema.
 */
#include <chrono>
#include <functional>
#include <stdexcept>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "PresetFixture.h"

namespace {

using SettingsTest = PresetFixture;

// Answers "tag=text" for the root's last child element, or an empty string when the root has no
// child element; the preset must have a document.
std::u16string lastChildOfRoot(Preset& p) {
    const xercesc::DOMElement* last = p.document->getDocumentElement()->getLastElementChild();
    return last ? std::u16string(last->getTagName()) + u"=" + last->getTextContent() : u"";
}

TEST_F(SettingsTest, WithoutADocumentEveryAccessorAnswersItsEmptyValueAndEditsDoNothing) {
    Preset p(u"P1");
    EXPECT_EQ(p.getProductID(), u"P1");
    EXPECT_EQ(p.getID(), 0u);
    EXPECT_EQ(p.getName(), u"");
    EXPECT_EQ(p.getSwatchCount(), 0);
    EXPECT_EQ(p.getRedAdj(), 0);
    EXPECT_EQ(p.getPaperSource(), 0);
    EXPECT_FALSE(p.isColorAdj());
    EXPECT_FALSE(p.isMirror());
    EXPECT_EQ(p.getDestination(), Preset::dest_printer);
    // Without a document getRollWidth answers the default it is given.
    EXPECT_EQ(p.getRollWidth(1270), 1270);
    EXPECT_TRUE(p.getRegMarks());
    p.setName(u"x");
    p.setRedAdj(3);
    p.setNewID();
    p.addSwatch(u"s", 1, 2, true);
    EXPECT_EQ(p.document, nullptr);
    EXPECT_EQ(p.getSwatchName(0), u"");
    EXPECT_EQ(p.isSwatchInPalette(0u), -1);
    EXPECT_FALSE(p.save());
}

// Every integer setter creates its element at the end of the root; the getter reads it back.
TEST_F(SettingsTest, IntegerSettersCreateTheirElementLastAndGettersReadItBack) {
    struct Case {
        const char16_t* element;
        // std::function lets the cases mix member pointers with lambdas: getRollWidth needs a
        // default, and setPaperSource takes a 16-bit value.
        std::function<void(Preset&, int)> set;
        std::function<int(Preset&)> get;
    };
    const Case cases[] = {
        {u"red_adjustment", &Preset::setRedAdj, &Preset::getRedAdj},
        {u"green_adjustment", &Preset::setGreenAdj, &Preset::getGreenAdj},
        {u"blue_adjustment", &Preset::setBlueAdj, &Preset::getBlueAdj},
        {u"brightness_adjustment", &Preset::setBrightnessAdj, &Preset::getBrightnessAdj},
        {u"contrast_adjustment", &Preset::setContrastAdj, &Preset::getContrastAdj},
        {u"saturation_adjustment", &Preset::setSaturationAdj, &Preset::getSaturationAdj},
        {u"roll_width", &Preset::setRollWidth, [](Preset& p) { return p.getRollWidth(0); }},
        {u"paper_source", [](Preset& p, int v) { p.setPaperSource(static_cast<std::int16_t>(v)); },
         [](Preset& p) { return int(p.getPaperSource()); }},
    };
    Preset p(u"P1");
    load(p, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(qmx::toUtf8(c.element));
        // A negative value shows that the sign is written and read back; each element was absent
        // before, so it becomes the last child.
        c.set(p, -1234);
        EXPECT_EQ(lastChildOfRoot(p), std::u16string(c.element) + u"=-1234");
        EXPECT_EQ(c.get(p), -1234);
    }
    EXPECT_TRUE(p.isColorAdj());
    EXPECT_TRUE(stillValid(p));
}

TEST_F(SettingsTest, SettersReplaceTheTextOfAnExistingElementInPlace) {
    Preset p(u"P1");
    load(p, "  <mirror>false</mirror>\n  <speed>High Speed</speed>\n");
    p.setMirror(true);
    p.setHighQuality();
    // 4294967295, the largest 32-bit id, is written and read back unchanged.
    p.setID(4294967295u);
    EXPECT_EQ(p.getElementCount(u"mirror"), 1);
    EXPECT_EQ(p.getElementCount(u"speed"), 1);
    // speed stays last because it was edited where it stood instead of being added again.
    EXPECT_EQ(lastChildOfRoot(p), u"speed=High Quality");
    EXPECT_TRUE(p.isMirror());
    EXPECT_TRUE(p.isHighQuality());
    EXPECT_FALSE(p.isHighSpeed());
    EXPECT_EQ(p.getID(), 4294967295u);
}

TEST_F(SettingsTest, RollWidthAndRegMarksCreateTheirElementWhenAbsentAndStayValid) {
    Preset p(u"P1");
    load(p, "  <palette/>\n");
    // A getter that finds no element writes the default it answers, so this read adds roll_width
    // after the palette.
    EXPECT_EQ(p.getRollWidth(1270), 1270);
    EXPECT_EQ(lastChildOfRoot(p), u"roll_width=1270");
    EXPECT_TRUE(p.getRegMarks());
    EXPECT_EQ(lastChildOfRoot(p), u"RegMarks=true");
    EXPECT_TRUE(stillValid(p));

    Preset q(u"P1");
    load(q, "  <roll_width>610</roll_width>\n  <RegMarks>false</RegMarks>\n");
    EXPECT_EQ(q.getRollWidth(1270), 610);
    EXPECT_FALSE(q.getRegMarks());
    // With the element present, its value wins over the default and no second element is added.
    EXPECT_EQ(q.getElementCount(u"roll_width"), 1);
}

TEST_F(SettingsTest, NameIsCutTo31Characters) {
    Preset p(u"P1");
    load(p, "");
    p.setName(u"0123456789012345678901234567890123456789");
    EXPECT_EQ(p.getName(), u"0123456789012345678901234567890");
}

TEST_F(SettingsTest, EnumeratedTextsCompareExactly) {
    Preset p(u"P1");
    // Each value differs from a known text only in letter case or spelling, so none of them is
    // recognised.
    load(p, "  <dest>PRN_FILE</dest>\n  <mirror>True</mirror>\n  <color_mode>greyscale</color_mode>\n");
    EXPECT_EQ(p.getDestination(), Preset::dest_printer);
    EXPECT_FALSE(p.isMirror());
    EXPECT_FALSE(p.isModeGrey());
    EXPECT_EQ(p.getColorMode(), u"greyscale");
    EXPECT_FALSE(p.isCutterAuto());  // absent
    EXPECT_FALSE(p.isCutterManual());

    p.setDestination(Preset::dest_bmp_file);
    EXPECT_EQ(p.getDestination(), Preset::dest_bmp_file);
    // A value outside the enum is written as printer.
    p.setDestination(static_cast<Preset::destination>(7));
    EXPECT_EQ(p.getValue(u"dest", 0), u"printer");
    p.setModeGrey();
    EXPECT_TRUE(p.isModeGrey());
    p.setCutterManual();
    EXPECT_TRUE(p.isCutterManual());
    EXPECT_TRUE(stillValid(p));
}

TEST_F(SettingsTest, NumbersThatAreAbsentOrOutOfRangeRaiseTheConversionErrors) {
    Preset p(u"P1");
    load(p, "  <red_adjustment>0</red_adjustment>\n");
    // Beyond 32 bits: only an edit in memory gets past the schema.
    p.document->getElementsByTagName(u"red_adjustment")->item(0)->setTextContent(u"99999999999");
    // The text is too big for an int, so the conversion throws out_of_range.
    EXPECT_THROW(p.getRedAdj(), std::out_of_range);
    try {
        // green_adjustment is absent, and reading it throws invalid_argument with this message.
        p.getGreenAdj();
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stoi argument");
    }
}

// isColorAdj reads red, blue, green, ... and stops at the first adjustment that is not 0.
TEST_F(SettingsTest, ColorAdjustmentIsReadInItsOrderAndStopsAtTheFirstNonZero) {
    Preset p(u"P1");
    load(p, "  <red_adjustment>0</red_adjustment>\n  <blue_adjustment>2</blue_adjustment>\n");
    EXPECT_TRUE(p.isColorAdj());  // green, which is absent, is never read
    p.setBlueAdj(0);
    // With blue now 0 the check goes on to green, and green's absent element throws.
    EXPECT_THROW(p.isColorAdj(), std::invalid_argument);
    // Every remaining adjustment is written as 0, so each read in isColorAdj succeeds.
    for (auto set : {&Preset::setGreenAdj, &Preset::setBrightnessAdj, &Preset::setContrastAdj, &Preset::setSaturationAdj})
        (p.*set)(0);
    EXPECT_FALSE(p.isColorAdj());
}

TEST_F(SettingsTest, NewIDIsTheCurrentTimeInSeconds) {
    Preset p(u"P1");
    load(p, "");
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // This test uses the system clock; the id must fall between the seconds read before and after
    // the call.
    auto before = static_cast<std::uint32_t>(now());
    p.setNewID();
    auto after = static_cast<std::uint32_t>(now());
    EXPECT_GE(p.getID(), before);
    EXPECT_LE(p.getID(), after);
}

}  // namespace
