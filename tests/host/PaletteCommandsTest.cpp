// The palette commands of qmx4 (lookup, export, preview, palette), run as a person runs them on a
// fresh machine with the sample presets.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "preset/Preset.h"
#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// Helpers that build shell-quoted arguments for qmx4 command lines and search its combined output.
class PaletteCommandsTest : public Qmx4Test {
protected:
    std::string vinyl() const {
        return "'" + qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml'";
    }
    std::string at(const std::string& name) const { return "'" + (machine.root() / name).string() + "'"; }
    bool said(const std::string& text) const { return out.find(text) != std::string::npos; }
};

TEST_F(PaletteCommandsTest, LookupThroughTheEnabledSwatches) {
    // 204,0,0 is #CC0000. The enabled Signal red swatch maps it to the output 214,18,24, which is
    // #D61218.
    EXPECT_EQ(qmx4("lookup " + vinyl() + " 204,0,0"), 0);
    EXPECT_TRUE(said("#CC0000  is printed as  214  18  24  #D61218")) << out;
    // Exit 1 here means no enabled swatch matched, so the colour is printed unchanged.
    EXPECT_EQ(qmx4("lookup " + vinyl() + " '#FFCC00'"), 1);  // Safety yellow is disabled
    EXPECT_TRUE(said("is printed as it is")) << out;
    // The bad colours are a channel over 255, only two channels, five hex digits and a colour
    // name. Each is a usage error that says "is no colour".
    for (const char* bad : {"300,0,0", "1,2", "'#12345'", "red"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(qmx4("lookup " + vinyl() + " " + bad), 2);
        EXPECT_TRUE(said("is no colour")) << out;
    }
}

TEST_F(PaletteCommandsTest, ExportBothFormats) {
    ASSERT_EQ(qmx4("export ase " + vinyl() + " " + at("vinyl.ase")), 0) << out;
    EXPECT_TRUE(said("3 swatches of \"Vinyl signage\" written to")) << out;
    const std::string ase = readText(machine.root() / "vinyl.ase");
    ASSERT_GE(ase.size(), 12u);
    // The expected bytes are built with an explicit length of 12, because they contain NUL bytes
    // that would otherwise end the literal early.
    EXPECT_EQ(ase.substr(0, 12), std::string("ASEF\0\1\0\0\0\0\0\3", 12));

    ASSERT_EQ(qmx4("export corel " + vinyl() + " " + at("vinyl.xml")), 0) << out;
    const std::string xml = readText(machine.root() / "vinyl.xml");
    // The exact guid is expected, so the same preset must give the same guid on every export.
    EXPECT_NE(xml.find("guid=\"693A5B25-693A-5B25-0000-000000000000\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("name=\"Safety yellow\""), std::string::npos);

    // A missing folder is a runtime failure (exit 1). An unknown format such as pdf is a usage
    // error (exit 2).
    EXPECT_EQ(qmx4("export ase " + vinyl() + " " + at("missing/vinyl.ase")), 1);
    EXPECT_TRUE(said("QMX: Error: Path not found")) << out;
    EXPECT_EQ(qmx4("export pdf " + vinyl() + " " + at("vinyl.pdf")), 2);
}

TEST_F(PaletteCommandsTest, PreviewPagesAsPngPictures) {
    ASSERT_EQ(qmx4("preview palette " + vinyl() + " " + at("page.png") + " --size 400x300"), 0) << out;
    // At 400x300 the page is drawn on 229 x 300 of the pixels, keeping its own proportions inside
    // the requested size.
    EXPECT_TRUE(said("Page 1 of 1 of the palette of \"Vinyl signage\" (400 x 300 pixels; the page on 229 x 300 of them")) << out;
    const std::string png = readText(machine.root() / "page.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Bytes 16 to 23 of a PNG are the width and height from its IHDR chunk, as big-endian 32-bit
    // numbers.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x90\0\0\x01\x2c", 8));  // 400 × 300

    ASSERT_EQ(qmx4("preview palette " + vinyl() + " " + at("one.png") + " --page 1"), 0) << out;  // as it says: page 1
    EXPECT_TRUE(said("Page 1 of 1 of the palette")) << out;
    // Pages are numbered from 1 and there is only one page at this size, so page 2 fails with exit
    // 1.
    EXPECT_EQ(qmx4("preview palette " + vinyl() + " " + at("two.png") + " --page 2"), 1);
    EXPECT_TRUE(said("the palette has 1 page(s) at this size, numbered from 1")) << out;
    // Far from the page's proportions, the page is drawn on the part of the picture that has them.
    ASSERT_EQ(qmx4("preview palette " + vinyl() + " " + at("wide.png") + " --size 1600x600"), 0) << out;
    // The height bounds the page again: 600 / 300 doubles the earlier 229 x 300 to 458 x 600.
    EXPECT_TRUE(said("(1600 x 600 pixels; the page on 458 x 600 of them, in its own proportions)")) << out;
    EXPECT_EQ(qmx4("preview palette " + vinyl() + " " + at("tiny.png") + " --size 5x5"), 1);
    EXPECT_TRUE(said("cannot hold a single swatch")) << out;
    // The bad options are a zero width, a missing height, a width over the limit, a negative or
    // zero page, a misspelled option and an option without its value.
    for (const char* bad : {"--size 0x20", "--size 20", "--size 7000x20", "--page -1", "--page 0", "--pages 1", "--page"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(qmx4("preview palette " + vinyl() + " " + at("bad.png") + " " + bad), 2);
    }
    // No refused preview leaves a picture behind.
    EXPECT_FALSE(fs::exists(machine.root() / "two.png"));
    EXPECT_FALSE(fs::exists(machine.root() / "tiny.png"));
    EXPECT_FALSE(fs::exists(machine.root() / "bad.png"));
}

TEST_F(PaletteCommandsTest, PrintingNeedsAPrinterTheSpoolerKnows) {
    // An unknown printer is exit 1, and the message names it.
    EXPECT_EQ(qmx4("palette 'No such printer' " + vinyl()), 1);
    EXPECT_TRUE(said("there is no printer \"No such printer\"")) << out;
}

// The driver takes presets of its own product only: a sheet of another product's preset is refused,
// never reported as printed.
TEST_F(PaletteCommandsTest, APrinterOfAnotherProductPrintsNothing) {
    ASSERT_EQ(qmx4("printer add Aficio 'Aficio MP W7140 QMX4'"), 0);
    EXPECT_EQ(qmx4("palette Aficio " + vinyl()), 1);
    EXPECT_TRUE(said("the preset is one of VJ1618-CMYK, the printer \"Aficio\" serves MPW7140-CMYK: nothing was printed"))
        << out;
    EXPECT_FALSE(said("was printed on")) << out;
    // The printer's queue is still empty, so the refusal really queued nothing.
    EXPECT_EQ(qmx4("printer jobs Aficio"), 0);
    EXPECT_TRUE(said(": 0 job(s)")) << out;
}

}  // namespace
