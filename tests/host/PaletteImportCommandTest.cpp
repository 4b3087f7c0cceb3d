// qmx4 import and qmx4 export gpl: palette files into one's own preset and the preset out to the
// desktop's programs, run as a print shop runs them on a fresh machine with the sample presets.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "preset/Preset.h"
#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// A swatch as read back from a preset file. input and output are packed colours with red in the
// lowest byte.
struct Swatch {
    std::u16string name;
    std::uint32_t input, output;
    bool enabled;
    // The defaulted == compares all four fields, so one EXPECT_EQ checks name, both colours and
    // the enabled state.
    bool operator==(const Swatch&) const = default;
};

class PaletteImportCommandTest : public Qmx4Test {
protected:
    // The constructor already runs qmx4, so every test starts with an own preset that has no
    // swatches. Deleting index 0 three times empties it, because the later swatches move down each
    // time.
    PaletteImportCommandTest() {
        // An empty preset of one's own: a copy of the vinyl preset without its three swatches.
        EXPECT_EQ(qmx4("preset-copy " + vinyl() + " Mine"), 0) << out;
        mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Mine.ovpreset.xml";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(qmx4("swatch delete " + quoted(mine) + " 0"), 0) << out;
    }

    // Wraps a path in single quotes for sh. A path containing a single quote would break the
    // command line.
    static std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }
    std::string vinyl() const {
        return quoted(qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml");
    }
    std::string at(const std::string& name) const { return quoted(machine.root() / name); }
    // Palette fixtures are read from the source tree, not from the temporary machine.
    static std::string fixture(const std::string& name) {
        return quoted(fs::path(QMX4_SOURCE_DIR) / "tests/huematch/palettes" / name);
    }
    bool said(const std::string& text) const { return out.find(text) != std::string::npos; }
    // Writes the exact bytes in binary mode, so the malformed and unterminated test files reach
    // qmx4 unchanged.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(machine.root() / name, std::ios::binary) << bytes;
    }

    // Reads a preset through the Preset class rather than through qmx4, so tests check what is
    // actually stored in the file.
    static std::vector<Swatch> swatches(const fs::path& file) {
        Preset p(u"VJ1618-CMYK");
        EXPECT_TRUE(p.loadFromFile(qmx::fromUtf8(file.string())));
        std::vector<Swatch> all;
        for (int i = 0; i < p.getSwatchCount(); ++i)
            all.push_back({p.getSwatchName(i), p.getSwatchInput(i), p.getSwatchOutput(i), p.isSwatchEnabled(i)});
        return all;
    }
    std::vector<Swatch> vinylSwatches() const {
        return swatches(qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml");
    }

    fs::path mine;
};

TEST_F(PaletteImportCommandTest, ExportGplAsGimpWritesIt) {
    ASSERT_EQ(qmx4("export gpl " + vinyl() + " " + at("vinyl.gpl")), 0) << out;
    EXPECT_TRUE(said("3 swatches of \"Vinyl signage\" written to")) << out;
    EXPECT_TRUE(said("(GIMP palette)")) << out;
    // A header, Columns: 16 and a "#" line come first. Then each colour follows as three
    // right-aligned numbers, a tab and its name, with the disabled swatch included.
    EXPECT_EQ(readText(machine.root() / "vinyl.gpl"), "GIMP Palette\nName: Vinyl signage\nColumns: 16\n#\n"
                                                      "204   0   0\tSignal red\n"
                                                      "  0  51 153\tFleet blue\n"
                                                      "255 204   0\tSafety yellow\n");
    // An empty output name is a usage error (exit 2). A missing folder is exit 1, and nothing is
    // changed.
    EXPECT_EQ(qmx4("export gpl " + vinyl() + " ''"), 2);
    EXPECT_TRUE(said("the output file name is empty")) << out;
    EXPECT_EQ(qmx4("export gpl " + vinyl() + " " + at("missing/vinyl.gpl")), 1);
    EXPECT_TRUE(said("could not be written; nothing was changed")) << out;
}

// Each of the suite's exports imported into an empty preset gives the same swatches back.
TEST_F(PaletteImportCommandTest, EveryExportImportsBackExactly) {
    const std::vector<Swatch> vinyl = vinylSwatches();
    // Each format goes through the same empty preset, one after another.
    for (const char* format : {"gpl", "ase", "corel"}) {
        SCOPED_TRACE(format);
        const std::string file = at(std::string("vinyl.") + format);
        ASSERT_EQ(qmx4("export " + std::string(format) + " " + this->vinyl() + " " + file), 0) << out;
        ASSERT_EQ(qmx4("import " + quoted(mine) + " " + file + " --output same"), 0) << out;
        EXPECT_TRUE(said("3 added, 0 replaced, 0 skipped, of 3 colours")) << out;
        std::vector<Swatch> imported = swatches(mine);
        ASSERT_EQ(imported.size(), vinyl.size());
        for (std::size_t i = 0; i < vinyl.size(); ++i) {
            EXPECT_EQ(imported[i].name, vinyl[i].name);
            EXPECT_EQ(imported[i].input, vinyl[i].input);
            EXPECT_EQ(imported[i].output, vinyl[i].input);  // --output same
            // Imported swatches are enabled, even though the vinyl preset's Safety yellow is
            // disabled.
            EXPECT_TRUE(imported[i].enabled);
        }
        // Empties the preset again, so the next format also starts from zero swatches and its
        // count of "3 added" holds.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(qmx4("swatch delete " + quoted(mine) + " 0"), 0) << out;
    }
}

TEST_F(PaletteImportCommandTest, OutputsAreTheWizardsSuggestions) {
    // Without --output, each output colour is the colour-match wizard's suggestion.
    ASSERT_EQ(qmx4("import " + quoted(mine) + " " + fixture("brand.gpl")), 0) << out;
    EXPECT_TRUE(said("Added swatch 0 \"Signal red\": in 204   0   0  #CC0000")) << out;
    EXPECT_TRUE(said("5 added, 0 replaced, 0 skipped, of 5 colours (GIMP palette); output colours as the colour-match "
                     "wizard suggests")) << out;
    const std::vector<Swatch> imported = swatches(mine);
    ASSERT_EQ(imported.size(), 5u);
    EXPECT_EQ(imported[3].name, u"Warm gray 2");
    for (const Swatch& s : imported) {
        const std::uint32_t in = s.input;
        std::string suggestion;
        // Unpacks the stored input into r,g,b: red is the low byte, green the next and blue the
        // third. For example, Signal red stored as 0x0000CC becomes 204,0,0.
        ASSERT_EQ(runQmx4Line("suggest VJ1618-CMYK " + quoted(mine) + " " + std::to_string(in & 0xFF) + "," +
                                  std::to_string(in >> 8 & 0xFF) + "," + std::to_string(in >> 16 & 0xFF),
                              machine.root(), suggestion),
                  0)
            << suggestion;
        const std::uint32_t o = s.output;
        char hex[8];
        // Formats the stored output the same way, as #RRGGBB, so it can be found in the text
        // printed by suggest.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", o & 0xFF, o >> 8 & 0xFF, o >> 16 & 0xFF);
        // The search starts at the "Suggested" line, so a matching hex in the input line cannot
        // make the check pass.
        const std::size_t line = suggestion.find("Suggested");
        ASSERT_NE(line, std::string::npos) << suggestion;
        EXPECT_NE(suggestion.find(hex, line), std::string::npos) << suggestion;
    }
}

TEST_F(PaletteImportCommandTest, AseOfAnotherProgramWithGroupsAndConversions) {
    ASSERT_EQ(qmx4("import " + quoted(mine) + " " + fixture("brand.ase") + " --output same"), 0) << out;
    // Names inside an ASE group get the group name and " / " in front. Logo blue is the sixth
    // colour added, at index 5.
    EXPECT_TRUE(said("Added swatch 5 \"Brand / Logo blue\"")) << out;
    // Colours given in CMYK, Lab or Gray are converted to sRGB for the swatch input, and the
    // original values are reported.
    EXPECT_TRUE(said("(from CMYK 0 60 100 0)")) << out;
    EXPECT_TRUE(said("CMYK to sRGB through LittleCMS")) << out;
    EXPECT_TRUE(said("Lab to sRGB through LittleCMS")) << out;
    EXPECT_TRUE(said("Gray to sRGB through LittleCMS")) << out;
    EXPECT_TRUE(said("8 added, 0 replaced, 0 skipped, of 8 colours (Adobe Swatch Exchange)")) << out;
    const std::vector<Swatch> imported = swatches(mine);
    ASSERT_EQ(imported.size(), 8u);
    EXPECT_EQ(imported[7].name, u"Brand / Caf\u00e9 cr\u00e8me");
    // 0xD0FDFF is red 255, green 253 and blue 208, with red in the low byte.
    EXPECT_EQ(imported[7].input, 0xD0FDFFu);
}

TEST_F(PaletteImportCommandTest, NamesThePresetHasAreSkippedUnlessReplaced) {
    ASSERT_EQ(qmx4("import " + quoted(mine) + " " + fixture("brand.gpl") + " --output same"), 0) << out;
    ASSERT_EQ(qmx4("swatch disable " + quoted(mine) + " 'Logo blue'"), 0) << out;
    // One colour has a name the preset already has, and one is new.
    write("changed.gpl", "GIMP Palette\n  1   2   3\tLogo blue\n  4   5   6\tNew one\n");

    ASSERT_EQ(qmx4("import " + quoted(mine) + " " + at("changed.gpl") + " --output same"), 0) << out;
    EXPECT_TRUE(said("Skipped \"Logo blue\": the preset has a swatch of that name (--replace replaces it)")) << out;
    EXPECT_TRUE(said("1 added, 0 replaced, 1 skipped, of 2 colours")) << out;
    std::vector<Swatch> now = swatches(mine);
    ASSERT_EQ(now.size(), 6u);
    // The skipped swatch keeps its old colours and stays disabled.
    EXPECT_EQ(now[1], (Swatch{u"Logo blue", 0x993300u, 0x993300u, false}));
    EXPECT_EQ(now[5].name, u"New one");

    write("changed.gpl", "GIMP Palette\n  1   2   3\tLogo blue\n");
    ASSERT_EQ(qmx4("import " + quoted(mine) + " " + at("changed.gpl") + " --replace --output same"), 0) << out;
    EXPECT_TRUE(said("Replaced swatch 1 \"Logo blue\": in   1   2   3  #010203")) << out;
    now = swatches(mine);
    ASSERT_EQ(now.size(), 6u);
    // 1,2,3 is stored as 0x030201. Replacing keeps the swatch's index and its disabled flag.
    EXPECT_EQ(now[1], (Swatch{u"Logo blue", 0x030201u, 0x030201u, false}));  // in place, still disabled
}

TEST_F(PaletteImportCommandTest, LongNamesAreCutBetweenCharacters) {
    // 254 letters and a character of two UTF-16 units: cut before it, at 255 units.
    std::string name(254, 'a');
    write("long.gpl", "GIMP Palette\n1 2 3\t" + name + "\xF0\x9F\x8E\xA8\n");
    ASSERT_EQ(qmx4("import " + quoted(mine) + " " + at("long.gpl")), 0) << out;
    // The message reports the kept length, 254, which is one less than the 255-unit limit, because
    // the two-unit character is not split.
    EXPECT_TRUE(said("(name cut to 254 characters)")) << out;
    EXPECT_EQ(swatches(mine).at(0).name, std::u16string(254, u'a'));
}

TEST_F(PaletteImportCommandTest, RefusedFilesChangeNothing) {
    // A snapshot of the empty preset, compared after every refused import.
    const std::string before = readText(mine);
    std::string gplOfTooMany = "GIMP Palette\n";
    // 100000 lines is far above the 20000-colour limit that the expected message names.
    for (int i = 0; i < 100000; ++i) gplOfTooMany += "1 2 3\tc\n";
    // The first 100 bytes of a valid ASE make a truncated file in which a block claims more bytes
    // than remain.
    const std::string ase = readText(fs::path(QMX4_SOURCE_DIR) / "tests/huematch/palettes/brand.ase");
    const struct {
        std::string bytes, says;
    } cases[] = {
        {"%PDF-1.4\n", "it is not an Adobe Swatch Exchange file (.ase), a GIMP palette (.gpl) or a Corel palette XML"},
        {ase.substr(0, 100), "the block at byte 60 claims 54 bytes, but only 34 are left"},
        {"GIMP Palette\n300 0 0\tToo red\n", "line 2 is not a colour"},
        {"GIMP Palette\n# nothing\n", "holds no colours"},
        {gplOfTooMany, "it holds more than 20000 colours"},
        {"<palette><colors><page><color cs=\"CMYK\" name=\"x\" tints=\"1\"/></page></colors></palette>",
         "the colour \"x\" has no RGB colour space"},
    };
    // Every case is written as bad.pal, so the format must be recognised from the content, not
    // from the extension.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        write("bad.pal", c.bytes);
        EXPECT_EQ(qmx4("import " + quoted(mine) + " " + at("bad.pal")), 1);
        EXPECT_TRUE(said(c.says)) << out;
        EXPECT_TRUE(said("nothing was changed")) << out;
        EXPECT_EQ(readText(mine), before);
    }
}

TEST_F(PaletteImportCommandTest, ArgumentsAndPresetsThatCannotBeChanged) {
    const std::string gpl = fixture("brand.gpl");
    // The bad options are a missing value, an unknown value, an unknown option and a misspelled
    // option. Each prints the import usage.
    for (const std::string bad : {"--output", "--output other", "--replace --repl", "--outputs same"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(qmx4("import " + quoted(mine) + " " + gpl + " " + bad), 2) << out;
        EXPECT_TRUE(said("usage: qmx4 import PRESET_FILE FILE")) << out;
    }
    // An empty preset path or palette path is a usage error (exit 2).
    EXPECT_EQ(qmx4("import ''  " + gpl), 2);
    EXPECT_EQ(qmx4("import " + quoted(mine) + " ''"), 2);
    EXPECT_TRUE(said("a file name is empty")) << out;
    // A missing palette is exit 1, and so is importing into a shared preset.
    EXPECT_EQ(qmx4("import " + quoted(mine) + " " + at("none.gpl")), 1);
    EXPECT_EQ(qmx4("import " + vinyl() + " " + gpl), 1);
    EXPECT_TRUE(said("only your own presets can be changed")) << out;
    // None of the refused runs added a swatch.
    EXPECT_EQ(swatches(mine).size(), 0u);
}

}  // namespace
