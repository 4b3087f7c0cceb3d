/*
 * Checks the palette exporters against the files they write. ASE output is checked byte for byte
 * and field by field, and Corel XML is read back through XmlDOMDocument. Paths that cannot be
 * written must fail, show a message and leave nothing behind. Each test builds swatches with the
 * fixture's presetWith, wraps the preset in a Palette and exports under the test machine's root.
 * It then inspects the written file and the message boxes that RecordingMessageBoxes records.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>

#include "PaletteFixture.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "xml/XmlDOMDocument.h"

using namespace qmx;
using namespace qmx::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies each character to one byte, so the text readText returns can be compared with byte
// vectors.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Appends b to a copy of a, so expected files can be written as header2 + red + teal.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PaletteExport : public PaletteFixture {
protected:
    // Every output file sits in the fixture machine's root, so tests name files only.
    std::filesystem::path out(const std::string& name) const { return machine.root() / name; }
    // The export's success is only an EXPECT, so a failed export still returns whatever the file
    // then holds.
    Bytes exportASE(const std::vector<SwatchSpec>& swatches, const std::string& name = "out.ase") {
        Palette palette(&presetWith(swatches));
        EXPECT_TRUE(palette.ExportASE(wide(out(name))));
        return bytesOf(readText(out(name)));
    }

    // Tests check that it stays empty on success and holds exactly one box per failure.
    RecordingMessageBoxes boxes;
};

// The twelve bytes that open the two-swatch file; the size check in the names test counts these 12
// bytes before the first block.
const Bytes header2 = {0x41, 0x53, 0x45, 0x46, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};

TEST_F(PaletteExport, AseOfTwoSwatchesByteForByte) {
    // Written from the file layout: "Red" RGB(255, 0, 0), then a disabled "Teal" RGB(0, 128, 64).
    const Bytes red = {0x00, 0x01, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x04, 0x00, 0x52, 0x00, 0x65, 0x00, 0x64, 0x00, 0x00,
                       0x52, 0x47, 0x42, 0x20, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x02};
    const Bytes teal = {0x00, 0x01, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x05, 0x00, 0x54, 0x00, 0x65, 0x00, 0x61, 0x00, 0x6C,
                        0x00, 0x00, 0x52, 0x47, 0x42, 0x20, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x80, 0x81, 0x3E, 0x80,
                        0x80, 0x81, 0x00, 0x02};
    // The second swatch is disabled and has output 0, yet its block is still written.
    EXPECT_EQ(exportASE({{u"Red", rgb(255, 0, 0), rgb(1, 2, 3)}, {u"Teal", rgb(0, 128, 64), 0, false}}),
              header2 + red + teal);
    EXPECT_TRUE(boxes.shown.empty());
}

// The name's part of a block: n, then the name's code units and a zero unit, big-endian.
Bytes nameField(const std::u16string& name) {
    // n counts the name's units plus the zero unit, as two big-endian bytes: "Red" gives n = 4, so
    // 0x00 0x04.
    Bytes b = {std::uint8_t((name.size() + 1) >> 8), std::uint8_t(name.size() + 1)};
    for (char16_t u : name) b.insert(b.end(), {std::uint8_t(u >> 8), std::uint8_t(u & 0xFF)});
    return b + Bytes{0, 0};
}

TEST_F(PaletteExport, AseNamesEmptyNonAsciiAndTooLong) {
    const std::u16string long63(63, u'x');
    // The pair takes units 63 and 64, so a cut at 63 units would split it.
    const std::u16string pairAtTheCut = std::u16string(62, u'y') + u"\U0001F3A8";  // 64 units: the pair would be cut
    struct Case {
        std::u16string name;
        std::u16string written;
    };
    // Empty stays empty, and non-ASCII text with a pair inside the limit is kept. Longer names
    // keep their first 63 units, and a pair straddling the cut is dropped whole.
    const Case cases[] = {
        {u"", u""},
        {u"Grün 🎨", u"Grün 🎨"},
        {long63 + u"zzzz", long63},
        {pairAtTheCut, std::u16string(62, u'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.name));
        Bytes file = exportASE({{c.name, rgb(0, 0, 0), 0}});
        // For the 63-unit case n = 64.
        const std::size_t n = c.written.size() + 1;
        // One block is 26 bytes plus the name's units. An empty name (n = 1) gives a 40-byte file,
        // and 63 units give 12 + 26 + 128 = 166.
        ASSERT_EQ(file.size(), 12 + 26 + 2 * n);
        // The length leaves out the 2-byte type and 4-byte length fields: 22 for an empty name,
        // 148 for 63 units.
        const std::uint32_t length = 2 * n + 20;
        // Bytes 12 to 17 hold block type 1, then the length, big-endian.
        EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 18),
                  (Bytes{0, 1, std::uint8_t(length >> 24), std::uint8_t(length >> 16), std::uint8_t(length >> 8),
                         std::uint8_t(length)}));
        // The name field follows the length and takes 2 + 2n bytes.
        EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 20 + 2 * n), nameField(c.written));
        // The block's last field is the two bytes 0, 2 in every case.
        EXPECT_EQ(Bytes(file.end() - 2, file.end()), (Bytes{0, 2}));
    }
}

TEST_F(PaletteExport, AseWithoutSwatchesAndOverALongerFile) {
    // A long file is written first, so the next export to the same path must replace it, not
    // overwrite its start.
    exportASE({{u"A long name to make a long file", rgb(1, 2, 3), 0}, {u"more", 0, 0}});
    // With no swatches only the header is written; a byte past 12 would be left over from the
    // earlier file.
    EXPECT_EQ(exportASE({}), (Bytes{0x41, 0x53, 0x45, 0x46, 0, 1, 0, 0, 0, 0, 0, 0}));  // no old bytes left over
}

TEST_F(PaletteExport, AseThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    // One palette serves both cases; boxes is cleared per case so each failure is counted alone.
    Palette palette(&presetWith({{u"Red", rgb(255, 0, 0), 0}}));
    // A folder in place of the target makes file creation fail while the parent exists.
    std::filesystem::create_directories(out("folder"));
    struct Case {
        std::filesystem::path path;
        std::u16string message;
    };
    const Case cases[] = {
        {out("missing/out.ase"), u"Error: Path not found"},
        {out("folder"), u"Error: Could not create file"},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        EXPECT_FALSE(palette.ExportASE(wide(c.path)));
        // Each failure shows exactly one box, with caption "QMX", an OK button and an error icon.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_EQ(boxes.shown[0].caption, u"QMX");
        EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_ICONERROR);
    }
    // A failed export creates no folder on the way and leaves the folder it could not replace
    // empty.
    EXPECT_FALSE(std::filesystem::exists(out("missing")));
    EXPECT_TRUE(std::filesystem::is_directory(out("folder")));
    EXPECT_TRUE(std::filesystem::is_empty(out("folder")));
}

// Copies the attribute into a u16string, so EXPECT_EQ compares text and not pointers.
std::u16string attribute(const xercesc::DOMElement* e, const char16_t* name) { return e->getAttribute(name); }

TEST_F(PaletteExport, CorelXmlReadsBackAsThePalette) {
    // The second swatch is disabled, yet it still appears in the colour page.
    presetWith({{u"Rust", rgb(128, 64, 32), rgb(1, 1, 1)}, {u"Grün", rgb(255, 255, 255), 0, false}});
    // 305419896 is 0x12345678, which becomes the guid's first group; its upper and lower 16 bits
    // make the next two.
    preset.setID(305419896);
    ASSERT_TRUE(Palette(&preset).ExportCorelXML(wide(out("out.xml"))));

    XmlDOMDocument back(wide(out("out.xml")).c_str());
    ASSERT_NE(back.document, nullptr);
    const xercesc::DOMElement* root = back.document->getDocumentElement();
    EXPECT_EQ(std::u16string(root->getTagName()), u"palette");
    EXPECT_EQ(attribute(root, u"name"), u"Mugs");
    EXPECT_EQ(attribute(root, u"guid"), u"12345678-1234-5678-0000-000000000000");
    // The root holds a colorspaces element, then a colors element.
    ASSERT_EQ(root->getChildElementCount(), 2u);

    // There is one colour space per swatch, named from its input colour and numbered by fixedID
    // from 1 in swatch order.
    const xercesc::DOMElement* colorspaces = root->getFirstElementChild();
    EXPECT_EQ(std::u16string(colorspaces->getTagName()), u"colorspaces");
    ASSERT_EQ(colorspaces->getChildElementCount(), 2u);
    const xercesc::DOMElement* cs = colorspaces->getFirstElementChild();
    EXPECT_EQ(attribute(cs, u"version"), u"1500");
    EXPECT_EQ(attribute(cs, u"name"), u"R128 G64 B32");
    EXPECT_EQ(attribute(cs, u"fixedID"), u"1");
    ASSERT_EQ(cs->getChildElementCount(), 1u);
    EXPECT_EQ(std::u16string(cs->getFirstElementChild()->getTagName()), u"color");
    EXPECT_EQ(attribute(cs->getFirstElementChild(), u"cs"), u"RGB");
    // Each channel is divided by 255 and printed with six decimals: 128 / 255 = 0.501961, 64 / 255
    // = 0.250980, 32 / 255 = 0.125490.
    EXPECT_EQ(attribute(cs->getFirstElementChild(), u"tints"), u"0.501961,0.250980,0.125490");
    const xercesc::DOMElement* white = cs->getNextElementSibling();
    EXPECT_EQ(attribute(white, u"name"), u"R255 G255 B255");
    EXPECT_EQ(attribute(white, u"fixedID"), u"2");
    EXPECT_EQ(attribute(white->getFirstElementChild(), u"tints"), u"1.000000,1.000000,1.000000");

    const xercesc::DOMElement* colors = colorspaces->getNextElementSibling();
    EXPECT_EQ(std::u16string(colors->getTagName()), u"colors");
    ASSERT_EQ(colors->getChildElementCount(), 1u);
    // One page holds a color for each swatch, pointing at its colour space by name, with tints
    // "1".
    const xercesc::DOMElement* page = colors->getFirstElementChild();
    EXPECT_EQ(std::u16string(page->getTagName()), u"page");
    ASSERT_EQ(page->getChildElementCount(), 2u);
    const xercesc::DOMElement* first = page->getFirstElementChild();
    EXPECT_EQ(attribute(first, u"cs"), u"R128 G64 B32");
    EXPECT_EQ(attribute(first, u"name"), u"Rust");
    EXPECT_EQ(attribute(first, u"tints"), u"1");
    EXPECT_EQ(attribute(first->getNextElementSibling(), u"name"), u"Grün");  // disabled swatches too
}

TEST_F(PaletteExport, CorelGuidOfTheReservedIdentifiers) {
    // 0x1A2B3C4D5E keeps 0x2B3C4D5E.
    FixedClock clock(0x1A2B3C4D5Ell);  // only the low 32 bits of the time are kept
    struct Case {
        std::uint32_t id;
        std::u16string guid;
    };
    // Id 0 comes out as if it were 0x80000000. Id 0xFFFFFFFF is replaced by the clock's low 32
    // bits, split into groups like an ordinary id.
    for (Case c : {Case{0, u"80000000-8000-0000-0000-000000000000"}, Case{0xFFFFFFFF, u"2B3C4D5E-2B3C-4D5E-0000-000000000000"}}) {
        // Reloads the preset with no swatches before each id is set.
        presetWith({});
        preset.setID(c.id);
        ASSERT_TRUE(Palette(&preset).ExportCorelXML(wide(out("out.xml"))));
        XmlDOMDocument back(wide(out("out.xml")).c_str());
        ASSERT_NE(back.document, nullptr);
        const xercesc::DOMElement* root = back.document->getDocumentElement();
        EXPECT_EQ(attribute(root, u"guid"), c.guid);
        // No swatches: an empty colorspaces, and colors with one empty page.
        EXPECT_EQ(root->getFirstElementChild()->getChildElementCount(), 0u);
        // The last child is colors, which still holds one page.
        EXPECT_EQ(root->getLastElementChild()->getChildElementCount(), 1u);
        EXPECT_EQ(root->getLastElementChild()->getFirstElementChild()->getChildElementCount(), 0u);
    }
}

TEST_F(PaletteExport, CorelNamesAreCutAndUnwritableFilesFail) {
    // 80 units, more than the 63 that are kept.
    presetWith({{std::u16string(80, u'n'), rgb(1, 2, 3), 0}});
    Palette palette(&preset);
    // The export fails on a missing folder without creating it; the same palette then exports
    // normally.
    EXPECT_FALSE(palette.ExportCorelXML(wide(out("missing/out.xml"))));
    EXPECT_FALSE(std::filesystem::exists(out("missing")));
    ASSERT_TRUE(palette.ExportCorelXML(wide(out("out.xml"))));
    XmlDOMDocument back(wide(out("out.xml")).c_str());
    ASSERT_NE(back.document, nullptr);
    // The first color's name attribute, cut to 63 units like the ASE names.
    EXPECT_EQ(back.getAttributeValue(u"color", 1, u"name"), std::u16string(63, u'n'));
}

}  // namespace
