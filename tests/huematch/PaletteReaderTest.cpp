// The palette readers on files of other programs, the suite's own exports, and broken files.
#include <bit>
#include <filesystem>

#include <gtest/gtest.h>

#include "PaletteFixture.h"
#include "PaletteReader.h"
#include "platform/testing/RecordingMessageBoxes.h"

using namespace qmx;
using namespace qmx::test;

namespace {

// Reads a sample from the source tree's tests/huematch/palettes folder, not from the test machine.
std::string fixture(const std::string& name) {
    return readText(std::filesystem::path(QMX4_SOURCE_DIR) / "tests/huematch/palettes" / name);
}

// Holds only name and input colour, the fields every format carries and a round trip must keep.
struct Colour {
    std::u16string name;
    std::uint32_t input;
    bool operator==(const Colour&) const = default;
};

// Drops every other field, such as source, so colours read from different formats compare alike.
std::vector<Colour> coloursOf(const PaletteContents& contents) {
    std::vector<Colour> colours;
    for (const PaletteColour& c : contents.colours) colours.push_back({c.name, c.input});
    return colours;
}

// Big-endian pieces of an ASE file.
std::string u16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
// Big-endian: the upper 16 bits come first.
std::string u32(unsigned v) { return u16(v >> 16) + u16(v & 0xFFFF); }
// The float's bits in big-endian order.
std::string f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
// The count includes the terminator. Unterminated writes 'x' in the terminator's place, so the
// size is unchanged and only the zero is missing.
std::string aseName(const std::u16string& name, bool terminated = true) {
    std::string out = u16(static_cast<unsigned>(name.size() + 1));
    for (char16_t unit : name) out += u16(unit);
    return terminated ? out + u16(0) : out + u16('x');
}
// Block type 1, then the 32-bit size of name and body; the size does not count the type and size
// fields.
std::string aseColour(const std::u16string& name, const std::string& body) {
    const std::string inner = aseName(name) + body;
    return u16(1) + u32(static_cast<unsigned>(inner.size())) + inner;
}
// The magic, version 1.0 and a block count that tests may set apart from the blocks actually held.
std::string aseFile(unsigned blocks, const std::string& content) { return "ASEF" + u16(1) + u16(0) + u32(blocks) + content; }

TEST(PaletteReader, AseOfAseUtilsWithGroupAndEveryModel) {
    // The sample mixes RGB, CMYK, Lab and Gray colours and a group whose name prefixes its colours
    // as "Brand / ".
    const PaletteContents ase = PaletteReader::read(fixture("brand.ase"));
    ASSERT_EQ(ase.error, u"");
    EXPECT_EQ(ase.format, u"Adobe Swatch Exchange");
    // The converted values agree with LittleCMS's transicc on the same profiles and intents.
    const std::vector<Colour> expected = {
        {u"Signal red", rgb(204, 0, 0)},
        {u"Process yellow", rgb(255, 242, 0)},
        {u"Lab gray", rgb(119, 119, 119)},
        {u"Lab green", rgb(0, 142, 41)},
        {u"Gray 50%", rgb(128, 128, 128)},
        {u"Brand / Logo blue", rgb(0, 51, 153)},
        {u"Brand / Brand orange", rgb(245, 130, 31)},
        {u"Brand / Caf\u00e9 cr\u00e8me", rgb(255, 253, 208)},
    };
    EXPECT_EQ(coloursOf(ase), expected);
    // Converted colours keep their original model and values as source; colour 0 is RGB and has
    // none.
    EXPECT_EQ(ase.colours[1].source, u"CMYK 0 0 100 0");
    EXPECT_EQ(ase.colours[3].source, u"Lab 50 -60 40");
    EXPECT_EQ(ase.colours[4].source, u"Gray 0.5");
    EXPECT_EQ(ase.colours[0].source, u"");
    // Colours 2 and 3 are both Lab, yet Lab is noted once: three models converted give three
    // notes.
    ASSERT_EQ(ase.conversions.size(), 3u);  // each named once, in the order first met
    EXPECT_TRUE(ase.conversions[0].starts_with(u"CMYK to sRGB through LittleCMS: the CMYK profile "));
    EXPECT_TRUE(ase.conversions[1].starts_with(u"Lab to sRGB"));
    EXPECT_TRUE(ase.conversions[2].starts_with(u"Gray to sRGB"));
}

TEST(PaletteReader, GplAsGimpWritesIt) {
    const PaletteContents gpl = PaletteReader::read(fixture("brand.gpl"));
    ASSERT_EQ(gpl.error, u"");
    EXPECT_EQ(gpl.format, u"GIMP palette");
    const std::vector<Colour> expected = {{u"Signal red", rgb(204, 0, 0)},    {u"Logo blue", rgb(0, 51, 153)},
                                          {u"Brand orange", rgb(255, 153, 0)}, {u"Warm gray 2", rgb(128, 124, 118)},
                                          {u"Paper white", rgb(255, 255, 255)}};
    EXPECT_EQ(coloursOf(gpl), expected);
    EXPECT_TRUE(gpl.conversions.empty());
    // Windows line ends, a byte order mark, blanks for tabs and a colour without a name.
    EXPECT_EQ(coloursOf(PaletteReader::read("\xEF\xBB\xBFGIMP Palette\r\nName: x\r\n 1 2 3   Two  words \r\n4\t5\t6\r\n")),
              (std::vector<Colour>{{u"Two  words", rgb(1, 2, 3)}, {u"Untitled", rgb(4, 5, 6)}}));
}

class PaletteRoundTrip : public PaletteFixture {
protected:
    RecordingMessageBoxes boxes;
};

// Whatever the suite exports reads back as the same names and input colours, in order.
TEST_F(PaletteRoundTrip, EveryExportReadsBackExactly) {
    // Covers a disabled swatch, XML special characters, a surrogate pair and an empty name, so
    // each writer's escaping and encoding is read back.
    const std::vector<SwatchSpec> swatches = {{u"Red", rgb(255, 0, 0), rgb(1, 2, 3)},
                                              {u"Teal & <blue>", rgb(0, 128, 64), 0, false},
                                              {u"Pinsel \U0001F58C Gr\u00fcn", rgb(12, 200, 7), 0},
                                              {u"", rgb(0, 0, 0), 0}};
    Palette palette(&presetWith(swatches));
    const auto path = [&](const char* name) { return wide(machine.root() / name); };
    ASSERT_TRUE(palette.ExportASE(path("p.ase")));
    ASSERT_TRUE(palette.ExportCorelXML(path("p.xml")));
    ASSERT_TRUE(palette.ExportGPL(path("p.gpl")));
    std::vector<Colour> expected;
    for (const SwatchSpec& s : swatches) expected.push_back({s.name, s.input});
    // p.gpl comes last, so the name change made for it cannot reach the ASE and XML checks.
    for (const char* file : {"p.ase", "p.xml", "p.gpl"}) {
        SCOPED_TRACE(file);
        const PaletteContents read = PaletteReader::read(readText(machine.root() / file));
        ASSERT_EQ(read.error, u"");
        // GPL writes an empty name as "Untitled"; the empty name is the last swatch, so only
        // expected.back() changes.
        if (std::string(file) == "p.gpl") expected.back().name = u"Untitled";  // GIMP's name for none
        EXPECT_EQ(coloursOf(read), expected);
    }
}

TEST(PaletteReader, NamesAreMadeFitForAPreset) {
    // A black RGB body, ending with the same two bytes as every block here.
    const std::string body = "RGB " + f32(0) + f32(0) + f32(0) + u16(2);
    const PaletteContents ase = PaletteReader::read(
        aseFile(2, aseColour(u"tab\there\x01", body) + aseColour(std::u16string(u"lone \xD800 high") + u'\0' + u"rest", body)));
    ASSERT_EQ(ase.error, u"");
    // Tab and 0x01 each become a space and the lone surrogate becomes U+FFFD. The name ends at the
    // embedded zero.
    EXPECT_EQ(coloursOf(ase), (std::vector<Colour>{{u"tab here ", 0}, {u"lone \uFFFD high", 0}}));
}

TEST(PaletteReader, BrokenFilesAreRefusedWithTheirFault) {
    // Each block built from it is 40 bytes: 6 of type and size, 16 of name ("Orange" plus zero is
    // 7 units, after the count) and 18 of body.
    const std::string rgbBody = "RGB " + f32(1) + f32(0.5f) + f32(0) + u16(2);
    const std::string good = aseColour(u"Orange", rgbBody);
    std::string tooMany;
    // 100000 blocks, five times the 20000 limit the message names.
    for (int i = 0; i < 100000; ++i) tooMany += good;
    // The same size as a good block's content, but without the zero that ends the name.
    const std::string noTerminator = aseName(u"Orange", false) + rgbBody;
    // Empty input falls through every format to the general message. The 1000-byte case keeps
    // good.substr(6), the 34 bytes after type and size, which is the count the message reports.
    const struct {
        std::string bytes, says;
    } cases[] = {
        {"", "it is not an Adobe Swatch Exchange file (.ase), a GIMP palette (.gpl) or a Corel palette XML document"},
        {"\x89PNG\r\n", "it is not an Adobe Swatch Exchange file"},
        {"ASEF\0\1", "it does not start with an Adobe Swatch Exchange header"},
        {"ASEF" + u16(2) + u16(0) + u32(1), "it is of version 2.0; only version 1 is read"},
        {aseFile(1, good.substr(0, 4)), "the block at byte 12 is cut short: the file is truncated"},
        {aseFile(1, u16(1) + u32(1000) + good.substr(6)), "the block at byte 12 claims 1000 bytes, but only 34 are left"},
        {aseFile(1, u16(1) + u32(static_cast<unsigned>(noTerminator.size())) + noTerminator),
         "the name of the block at byte 12 has no terminating zero"},
        {aseFile(1, u16(1) + u32(2) + u16(500)), "the name of the block at byte 12 runs past the block's end"},
        {aseFile(1, aseColour(u"x", "HSV " + f32(0) + f32(0) + f32(0) + u16(2))), "the colour at byte 12 is of a colour model other than RGB, CMYK, Lab and Gray"},
        {aseFile(1, aseColour(u"x", "RGB " + f32(0) + f32(0))), "the colour at byte 12 is cut short"},
        {aseFile(1, aseColour(u"x", "RGB " + f32(0) + u32(0x7FC00000) + f32(0) + u16(2))), "the colour at byte 12 has a value that is not a number"},
        {aseFile(1, u16(0x0005) + u32(0)), "the block at byte 12 is of an unknown type 0x0005"},
        {aseFile(3, good), "the header announces 3 blocks but the file holds 1: it is truncated"},
        {aseFile(100000, tooMany), "it holds more than 20000 colours; split it into smaller palettes"},
        {"GIMP Palett\n1 2 3 x\n", "it is not an Adobe Swatch Exchange file"},
        {"GIMP Palette\n1 2\n", "line 2 is not a colour: red, green and blue (each 0 to 255), then a name"},
        {"GIMP Palette\n1 2 256 x\n", "line 2 is not a colour"},
        {"GIMP Palette\n1 2 -3 x\n", "line 2 is not a colour"},
        {"GIMP Palette\n1 2 3x y\n", "line 2 is not a colour"},
        {"<palette><colors>", "it is not a well-formed XML document"},
        {"<swatches/>", "its root element is not \"palette\""},
        {"<palette><colors><page><color cs=\"R1 G2 B3\" name=\"Lost\" tints=\"1\"/></page></colors></palette>",
         "the colour \"Lost\" has no RGB colour space with tints of three numbers 0 to 1"},
        {"<palette><colors><page><color cs=\"RGB\" name=\"Big\" tints=\"1,2,0\"/></page></colors></palette>",
         "the colour \"Big\" has no RGB colour space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const PaletteContents read = PaletteReader::read(c.bytes);
        // Only a prefix of the message is compared, so a case may pin just its leading fault. A
        // refused file must yield no colours.
        EXPECT_EQ(toUtf8(read.error).substr(0, c.says.size()), c.says) << toUtf8(read.error);
        EXPECT_TRUE(read.colours.empty());
    }
    // As many colours as allowed are read.
    std::string most;
    // maxColours copies of the good block. The header counts 0 blocks, yet all are read.
    for (std::size_t i = 0; i < PaletteReader::maxColours; ++i) most += good;
    EXPECT_EQ(PaletteReader::read(aseFile(0, most)).colours.size(), PaletteReader::maxColours);
}

}  // namespace
