// qmx4 chart, preview chart and printer preset: colour charts printed through a printer's driver
// settings and drawn as pictures, as a person asks for them.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace {

const std::string printer = "Shop floor";
const std::string vj1618 = "Mutoh VJ-1618 QMX4";

// SetUp puts driver files, products and presets into a fresh TempMachine before each test, and
// qmx4 runs the program against that machine's root.
class ChartCommand : public ::testing::Test {
protected:
    void SetUp() override {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
    }
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }
    bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // The path ends in a slash, so callers append a preset file name directly.
    std::string presets(const std::string& product) const {
        return (machine.root() / "ProgramData/Orvane/QMX4/Presets" / product).string() + "/";
    }

    TempMachine machine;
};

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::string bytes = readText(file);
    // Checks the "PNG" mark at offset 1 of the signature and that the 24 bytes up to the height
    // are present; otherwise it reports 0 x 0.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto number = [&](std::size_t at) {
        // Reads four bytes as a big-endian number; for example, 00 00 01 2C gives 300.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // Width and height sit at offsets 16 and 20, after the 8-byte signature, the chunk length and
    // the IHDR tag.
    return {number(16), number(20)};
}

}  // namespace

TEST_F(ChartCommand, AChartIsPrintedAsAJobOfThePrinter) {
    ProgramResult add = qmx4({"printer", "add", printer, vj1618});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    // The printer's driver settings get its product's default preset as soon as the printer is
    // added.
    EXPECT_TRUE(has(add.out, "Its driver settings carry the default preset of VJ1618-CMYK\n")) << add.out;

    ProgramResult chart = qmx4({"chart", printer, "#804020", "--steps", "large"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err;
    // #804020 is read as 128, 64, 32 (0x80, 0x40, 0x20), and large steps mean a chroma step of 3
    // and a lightness step of 2.
    EXPECT_EQ(chart.out, "Colour chart around 128  64  32  #804020 (chroma step 3, lightness step 2) sent to \"Shop floor\"\n");
    EXPECT_EQ(chart.err, "");  // no message box
    ProgramResult jobs = qmx4({"printer", "jobs", printer});
    EXPECT_TRUE(has(jobs.out, "  emf             0x00000000 (none)                  ColorChart\n")) << jobs.out;
    ProgramResult data = qmx4({"printer", "data", printer, "1"});
    ASSERT_EQ(data.exitCode, 0);
    // data prints a file path and a newline; dropping the last character leaves the path, and that
    // file's contents start as a PDF.
    EXPECT_EQ(readText(data.out.substr(0, data.out.size() - 1)).substr(0, 5), "%PDF-");
}

TEST_F(ChartCommand, WhatCannotBePrintedIsSaid) {
    ASSERT_EQ(qmx4({"printer", "add", printer, vj1618}).exitCode, 0);
    ASSERT_EQ(qmx4({"printer", "add", "Other", "Some driver"}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // Malformed arguments exit with 2, while a well-formed chart for an unknown printer, or for a
    // driver with no product, exits with 1.
    const Case cases[] = {
        {{"chart", printer, "256,0,0"}, 2, "qmx4: \"256,0,0\" is no colour: R,G,B (each 0 to 255) or #RRGGBB\n"},
        {{"chart", printer, "#12345"}, 2, "qmx4: \"#12345\" is no colour: R,G,B (each 0 to 255) or #RRGGBB\n"},
        {{"chart", printer, "1,2,3", "--steps", "huge"}, 2, "qmx4: \"huge\" are no steps: small, medium or large\n"},
        {{"chart", printer}, 2, "usage: qmx4 chart PRINTER COLOR [--steps small|medium|large]\n"},
        {{"chart", "Nobody", "1,2,3"}, 1, "qmx4: there is no printer \"Nobody\"\n"},
        {{"chart", "Other", "1,2,3"}, 1, "qmx4: no valid product has the printer name \"Some driver\" (the printer's driver)\n"},
    };
    for (const Case& c : cases) {
        ProgramResult r = qmx4(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(r.err, c.err);
    }
    // None of the refused charts queued a job on the printer.
    EXPECT_TRUE(has(qmx4({"printer", "jobs", printer}).out, ": 0 job(s)"));
}

TEST_F(ChartCommand, APreviewIsAPictureOfTheSizeAsked) {
    const std::filesystem::path png = machine.root() / "chart.png";
    ProgramResult preview =
        qmx4({"preview", "chart", "128,64,32", png.string(), "--size", "300x400", "--product", "VJ1618-CMYK", "--steps", "small"});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_EQ(pngSize(png), std::make_pair(300, 400));
    ASSERT_EQ(qmx4({"preview", "chart", "#FFFFFF", png.string()}).exitCode, 0);
    // Without --size the picture is 600 x 800.
    EXPECT_EQ(pngSize(png), std::make_pair(600, 800));

    // Each bad option, including --steps with no value and an unknown option, exits with 2 and
    // writes no file.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--size", "0x10"}, {"--size", "9000x10"}, {"--size", "30"}, {"--product", "../Products/VJ1618-CMYK"},
          {"--product", "Nothing"}, {"--steps"}, {"--colour", "red"}}) {
        std::vector<std::string> args = {"preview", "chart", "1,2,3", (machine.root() / "bad.png").string()};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_EQ(qmx4(args).exitCode, 2) << bad[0];
    }
    EXPECT_FALSE(std::filesystem::exists(machine.root() / "bad.png"));

    // Too small for a pixel per tile and line of text: refused, as the palette preview refuses.
    for (const char* size : {"20x20", "120x800", "600x101"}) {
        ProgramResult small = qmx4({"preview", "chart", "1,2,3", (machine.root() / "small.png").string(), "--size", size});
        EXPECT_EQ(small.exitCode, 1) << size;
        EXPECT_TRUE(has(small.err, "too small to draw the colour chart: it needs at least 121 x 102")) << small.err;
    }
    EXPECT_FALSE(std::filesystem::exists(machine.root() / "small.png"));
    // The exact minimum is accepted and written at that size.
    ASSERT_EQ(qmx4({"preview", "chart", "1,2,3", png.string(), "--size", "121x102"}).exitCode, 0);
    EXPECT_EQ(pngSize(png), std::make_pair(121, 102));
}

TEST_F(ChartCommand, APresetOfThePrintersProductIsPackedIntoItsSettings) {
    ASSERT_EQ(qmx4({"printer", "add", printer, vj1618}).exitCode, 0);
    ProgramResult packed = qmx4({"printer", "preset", printer, presets("VJ1618-CMYK") + "vinyl-signage.ovpreset.xml"});
    EXPECT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_TRUE(has(packed.out, "The driver settings of \"Shop floor\" now carry the preset \"")) << packed.out;

    // A preset of MPW7140-CMYK is refused with exit 1, since the printer's product is VJ1618-CMYK.
    ProgramResult foreign = qmx4({"printer", "preset", printer, presets("MPW7140-CMYK") + "default.ovpreset.xml"});
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_EQ(foreign.err, "qmx4: the preset is one of MPW7140-CMYK, the printer \"Shop floor\" serves VJ1618-CMYK\n");
    // After the refused preset the printer can still print a chart.
    EXPECT_EQ(qmx4({"chart", printer, "1,2,3"}).exitCode, 0);
}
