// The preset commands of qmx4, run as a person runs them, on a fresh machine.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "preset/Preset.h"
#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

class PresetCommandsTest : public Qmx4Test {
protected:
    // Returns a single-quoted path to a shared preset of VJ1618-CMYK.
    std::string shared(const std::string& file) const {
        return "'" + qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + file + "'";
    }
};

TEST_F(PresetCommandsTest, ListShowAndEditACopyOfYourOwn) {
    // A fresh machine has three shared presets for this product.
    ASSERT_EQ(qmx4("presets VJ1618-CMYK"), 0);
    EXPECT_NE(out.find("Presets of VJ1618-CMYK: 3"), std::string::npos);

    ASSERT_EQ(qmx4("preset " + shared("vinyl-signage.ovpreset.xml")), 0);
    // The vinyl preset holds three swatches, two of them enabled.
    EXPECT_NE(out.find("3 in the palette, 2 enabled"), std::string::npos);

    // The copy goes into the user's own preset folder, where it can be edited.
    ASSERT_EQ(qmx4("preset-copy " + shared("vinyl-signage.ovpreset.xml") + " 'My vinyl'"), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "My vinyl.ovpreset.xml";
    ASSERT_TRUE(fs::exists(mine));
    std::string file = "'" + mine.string() + "'";
    // The trailing 0 is the position: Green is inserted before Signal red, so the other swatches
    // move up by one.
    EXPECT_EQ(qmx4("swatch add " + file + " Green 0,153,68 '#00A04A' 0"), 0);
    EXPECT_EQ(qmx4("swatch rename " + file + " 'Signal red' 'Brand red'"), 0);
    // After the insert, index 2 is Fleet blue. Once Safety yellow is deleted, the order is Green,
    // Brand red, Fleet blue, with Fleet blue disabled.
    EXPECT_EQ(qmx4("swatch disable " + file + " 2"), 0);
    EXPECT_EQ(qmx4("swatch delete " + file + " 'Safety yellow'"), 0);

    Preset p(u"VJ1618-CMYK");
    ASSERT_TRUE(p.loadFromFile(wide(mine)));
    ASSERT_EQ(p.getSwatchCount(), 3);
    EXPECT_EQ(p.getSwatchName(0), u"Green");
    // #00A04A is stored as 0x4AA000, with red in the low byte.
    EXPECT_EQ(p.getSwatchOutput(0), 0x4AA000u);
    EXPECT_EQ(p.getSwatchName(1), u"Brand red");
    EXPECT_FALSE(p.isSwatchEnabled(2));

    ASSERT_EQ(qmx4("presets VJ1618-CMYK"), 0);
    // The user's copy counts as a fourth preset of the product.
    EXPECT_NE(out.find("Presets of VJ1618-CMYK: 4"), std::string::npos);
}

// Shared presets are not the user's to change, and a bad argument changes nothing.
TEST_F(PresetCommandsTest, RefusedEditsLeaveTheFileAsItWas) {
    fs::path vinyl = qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml";
    std::string before = readText(vinyl);
    // A shared preset is refused with exit 1 and is left byte for byte as it was.
    EXPECT_EQ(qmx4("swatch add " + shared("vinyl-signage.ovpreset.xml") + " x 1,2,3 4,5,6"), 1);
    EXPECT_NE(out.find("only your own presets can be changed"), std::string::npos);
    EXPECT_EQ(readText(vinyl), before);

    ASSERT_EQ(qmx4("preset-copy " + shared("vinyl-signage.ovpreset.xml") + " Mine"), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Mine.ovpreset.xml";
    std::string copy = readText(mine), file = "'" + mine.string() + "'";
    // The bad arguments are two channels, a channel of 256, five hex digits, and position 9 in a
    // preset of three swatches. Each is a usage error (exit 2).
    EXPECT_EQ(qmx4("swatch add " + file + " x 1,2 4,5,6"), 2);
    EXPECT_EQ(qmx4("swatch add " + file + " x 1,2,256 4,5,6"), 2);
    EXPECT_EQ(qmx4("swatch add " + file + " x '#12345' 4,5,6"), 2);
    EXPECT_EQ(qmx4("swatch add " + file + " x 1,2,3 4,5,6 9"), 2);
    // Index 3 does not exist (valid ones are 0 to 2), and neither does the name. Both are runtime
    // failures (exit 1), not usage errors.
    EXPECT_EQ(qmx4("swatch delete " + file + " 3"), 1);
    EXPECT_EQ(qmx4("swatch enable " + file + " 'no such swatch'"), 1);
    EXPECT_EQ(readText(mine), copy);

    // A file that starts like a preset but is cut off must be refused as invalid.
    writeText(machine.root() / "notes.txt", "<ov_preset><preset_id>1</preset_id>");
    EXPECT_EQ(qmx4("preset '" + machine.root().string() + "/notes.txt'"), 1);
    EXPECT_NE(out.find("is not a valid preset file"), std::string::npos);
}

TEST_F(PresetCommandsTest, PackAndUnpackThe40000ByteBlob) {
    std::string root = machine.root().string();
    ASSERT_EQ(qmx4("preset-pack " + shared("vinyl-signage.ovpreset.xml") + " '" + root + "/blob'"), 0) << out;
    EXPECT_NE(out.find("Packed \"Vinyl signage\""), std::string::npos);
    std::string blob = readText(machine.root() / "blob");
    // The packed blob always has the fixed size Preset::blobSize.
    ASSERT_EQ(blob.size(), Preset::blobSize);
    EXPECT_EQ(blob.substr(0, 4), "MSCF");

    // Without an output path, the unpacked preset XML is printed.
    ASSERT_EQ(qmx4("preset-unpack VJ1618-CMYK '" + root + "/blob'"), 0) << out;
    EXPECT_NE(out.find("<name>Vinyl signage</name>"), std::string::npos);
    // With an output path, the XML is written and then loaded again as a valid preset.
    ASSERT_EQ(qmx4("preset-unpack VJ1618-CMYK '" + root + "/blob' '" + root + "/back.ovpreset.xml'"), 0) << out;
    ASSERT_EQ(qmx4("preset '" + root + "/back.ovpreset.xml'"), 0);
    EXPECT_NE(out.find("3 in the palette, 2 enabled"), std::string::npos);
}

TEST_F(PresetCommandsTest, ARefusedBlobOrPresetWritesNothing) {
    std::string root = machine.root().string();
    ASSERT_EQ(qmx4("preset-pack " + shared("vinyl-signage.ovpreset.xml") + " '" + root + "/blob'"), 0);
    std::string blob = readText(machine.root() / "blob");
    // 39999 bytes is one byte short of the blob size.
    writeText(machine.root() / "short", blob.substr(0, 39999));
    writeText(machine.root() / "zeros", std::string(Preset::blobSize, '\0'));
    writeText(machine.root() / "notes.txt", "not a preset");

    // A valid blob is refused when it is unpacked for another product id.
    EXPECT_EQ(qmx4("preset-unpack OTHER-PRODUCT '" + root + "/blob' '" + root + "/o.xml'"), 1);
    EXPECT_NE(out.find("holds no valid preset of OTHER-PRODUCT"), std::string::npos) << out;
    EXPECT_EQ(qmx4("preset-unpack VJ1618-CMYK '" + root + "/short' '" + root + "/o.xml'"), 1);
    EXPECT_NE(out.find("is not a preset blob of 40000 bytes"), std::string::npos) << out;
    EXPECT_EQ(qmx4("preset-unpack VJ1618-CMYK '" + root + "/zeros' '" + root + "/o.xml'"), 1);
    EXPECT_EQ(qmx4("preset-unpack VJ1618-CMYK '" + root + "/missing' '" + root + "/o.xml'"), 1);
    EXPECT_EQ(qmx4("preset-pack '" + root + "/notes.txt' '" + root + "/o.xml'"), 1);
    // None of the refused runs created the output file.
    EXPECT_FALSE(fs::exists(machine.root() / "o.xml"));
    // A missing output or blob argument is a usage error (exit 2).
    EXPECT_EQ(qmx4("preset-pack '" + root + "/notes.txt'"), 2);
    EXPECT_EQ(qmx4("preset-unpack VJ1618-CMYK"), 2);
}

// A copy under the name of one of the user's presets replaces it only when asked to.
TEST_F(PresetCommandsTest, ACopyReplacesYourPresetOfThatNameOnlyWithReplace) {
    ASSERT_EQ(qmx4("preset-copy " + shared("vinyl-signage.ovpreset.xml") + " Mine"), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Mine.ovpreset.xml";
    std::string file = "'" + mine.string() + "'";
    ASSERT_EQ(qmx4("swatch add " + file + " Kept 1,2,3 4,5,6"), 0);
    const std::string edited = readText(mine);
    Preset before(u"VJ1618-CMYK");
    ASSERT_TRUE(before.loadFromFile(wide(mine)));

    // Copying another preset under an existing name is refused, with a hint to use --replace.
    EXPECT_EQ(qmx4("preset-copy " + shared("canvas-greyscale.ovpreset.xml") + " Mine"), 1);
    EXPECT_NE(out.find("you have a preset named \"Mine\" already"), std::string::npos) << out;
    EXPECT_NE(out.find("--replace"), std::string::npos);
    EXPECT_EQ(readText(mine), edited);
    // The folder holds exactly the preset and its lock file, so the refused copy left no extra
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(mine.parent_path()), fs::directory_iterator()), 2);  // and its lock

    ASSERT_EQ(qmx4("preset-copy " + shared("canvas-greyscale.ovpreset.xml") + " Mine --replace"), 0) << out;
    EXPECT_NE(out.find("Replaced \"Mine\""), std::string::npos) << out;
    Preset after(u"VJ1618-CMYK");
    ASSERT_TRUE(after.loadFromFile(wide(mine)));
    // Replacing keeps the old preset's id but takes the new content: grey mode, and no Kept swatch
    // (-1 means not found).
    EXPECT_EQ(after.getID(), before.getID());  // the preset keeps its id
    EXPECT_TRUE(after.isModeGrey());
    EXPECT_EQ(after.isSwatchInPalette(u"Kept"), -1);
}

// Changes made at once to one preset are all kept, and each is reported only once it is written.
TEST_F(PresetCommandsTest, SwatchesAddedAtOnceAreAllKept) {
    ASSERT_EQ(qmx4("preset-copy " + shared("default.ovpreset.xml") + " Busy"), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Busy.ovpreset.xml";
    Preset p(u"VJ1618-CMYK");
    ASSERT_TRUE(p.loadFromFile(wide(mine)));
    const int before = p.getSwatchCount();
    constexpr int runs = 6;
    std::string runsAtOnce;
    // Six background runs each add one swatch, named S0 to S5 with input 1,2,i, to the same file.
    // The check below requires that none of them loses another's swatch.
    for (int i = 0; i < runs; ++i) runsAtOnce += "qmx4 swatch add \"$F\" S" + std::to_string(i) + " 1,2," + std::to_string(i) + " 4,5,6 & ";
    // F names the file, QMX4_MACHINE the root, and PATH puts the built qmx4 first. The script is
    // in single quotes, so "$F" is expanded by the inner sh.
    std::string command = "F='" + mine.string() + "' QMX4_MACHINE='" + machine.root().string() + "' PATH='" + QMX4_BIN_DIR +
                          "':\"$PATH\" sh -c '" + runsAtOnce + "wait' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(p.loadFromFile(wide(mine)));
    EXPECT_EQ(p.getSwatchCount(), before + runs);
    for (int i = 0; i < runs; ++i) EXPECT_GE(p.isSwatchInPalette(qmx::fromUtf8("S" + std::to_string(i))), 0) << i;

    // A write that fails (here the process may write files of 1 KiB at most) is no success.
    const std::string kept = readText(mine);
    fs::path script = machine.root() / "limited.sh", output = machine.root() / "limited.txt";
    // ulimit -f 1 lets the process write files of one 1 KiB block at most. trap '' XFSZ ignores
    // the signal, so the oversized write fails with an error instead of killing qmx4.
    writeText(script, "trap '' XFSZ\nulimit -f 1\nQMX4_MACHINE='" + machine.root().string() + "' '" + QMX4_BIN_DIR +
                          "/qmx4' swatch add '" + mine.string() + "' Lost 1,2,3 4,5,6 >'" + output.string() + "' 2>&1\n");
    int status = std::system(("bash '" + script.string() + "'").c_str());
    // The run must exit normally with status 1. A death by signal counts as -1.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    std::string said = readText(output);
    // Nothing is reported as added when the write failed, and the earlier file stays intact.
    EXPECT_EQ(said.find("Added"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot write"), std::string::npos) << said;
    EXPECT_EQ(readText(mine), kept);
}

TEST_F(PresetCommandsTest, MissingFilesAreReportedAsSuch) {
    // A missing preset is reported as "no such file" rather than as an invalid preset.
    EXPECT_EQ(qmx4("preset '" + machine.root().string() + "/nothing.ovpreset.xml'"), 1);
    EXPECT_NE(out.find("nothing.ovpreset.xml: no such file"), std::string::npos) << out;
    EXPECT_EQ(qmx4("swatch delete '" + machine.root().string() + "/nothing.ovpreset.xml' 0"), 1);
    EXPECT_NE(out.find("no such file"), std::string::npos) << out;
}


// A missing blob is reported as "no such file", without the complaint about its size.
TEST_F(PresetCommandsTest, AMissingBlobIsNoSuchFile) {
    EXPECT_EQ(qmx4("preset-unpack VJ1618-CMYK '" + machine.root().string() + "/missing.blob'"), 1);
    EXPECT_NE(out.find("missing.blob: no such file"), std::string::npos) << out;
    EXPECT_EQ(out.find("40000"), std::string::npos) << out;
}

// The copy is known by the name it really has; a copy without a name is refused.
TEST_F(PresetCommandsTest, ACopysNameIsCutAloudOrRefusedWhenEmpty) {
    // The name is 39 characters, and the copy's name is cut to its first 31.
    const std::string longName = "Gloss vinyl for the shop window, spring";  // 39 characters
    ASSERT_EQ(qmx4("preset-copy " + shared("vinyl-signage.ovpreset.xml") + " '" + longName + "'"), 0) << out;
    EXPECT_NE(out.find("is cut to \"" + longName.substr(0, 31) + "\""), std::string::npos) << out;
    // An empty name is refused (exit 1) and no preset is made.
    EXPECT_EQ(qmx4("preset-copy " + shared("vinyl-signage.ovpreset.xml") + " ''"), 1);
    EXPECT_NE(out.find("a preset needs a name"), std::string::npos) << out;
    EXPECT_EQ(qmx4("presets VJ1618-CMYK"), 0);
    // Four presets means only the cut copy was added.
    EXPECT_NE(out.find("Presets of VJ1618-CMYK: 4"), std::string::npos) << out;
}

// Swatches are told apart by their names: a name the preset has is refused; colours change in place.
TEST_F(PresetCommandsTest, SwatchNamesStayDistinctAndColoursChangeInPlace) {
    ASSERT_EQ(qmx4("preset-copy " + shared("vinyl-signage.ovpreset.xml") + " Mine"), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Mine.ovpreset.xml";
    const std::string file = "'" + mine.string() + "'", copy = readText(mine);
    // A duplicate name is refused, and the message names the index that already holds it.
    EXPECT_EQ(qmx4("swatch add " + file + " 'Signal red' 1,2,3 4,5,6"), 1);
    EXPECT_NE(out.find("swatch 0 is named \"Signal red\" already"), std::string::npos) << out;
    // Renaming index 1 to another swatch's name is refused, and the file is left unchanged.
    EXPECT_EQ(qmx4("swatch rename " + file + " 1 'Signal red'"), 1);
    EXPECT_EQ(readText(mine), copy);
    // Renaming a swatch to its own name is allowed.
    EXPECT_EQ(qmx4("swatch rename " + file + " 0 'Signal red'"), 0) << out;  // its own name

    ASSERT_EQ(qmx4("swatch disable " + file + " 'Signal red'"), 0);
    // set changes both colours in place and keeps the swatch's position and its disabled state.
    ASSERT_EQ(qmx4("swatch set " + file + " 'Signal red' 10,20,30 '#405060'"), 0) << out;
    Preset p(u"VJ1618-CMYK");
    ASSERT_TRUE(p.loadFromFile(wide(mine)));
    ASSERT_EQ(p.getSwatchCount(), 3);
    EXPECT_EQ(p.getSwatchName(0), u"Signal red");
    // 10,20,30 is stored as 0x1E140A, and #405060 as 0x605040, with red in the low byte.
    EXPECT_EQ(p.getSwatchInput(0), 0x1E140Au);
    EXPECT_EQ(p.getSwatchOutput(0), 0x605040u);
    EXPECT_FALSE(p.isSwatchEnabled(0));
    EXPECT_EQ(p.getSwatchName(1), u"Fleet blue");
    // Two channels is a usage error (exit 2). Index 7 does not exist, so that is exit 1.
    EXPECT_EQ(qmx4("swatch set " + file + " 0 10,20 1,2,3"), 2);
    EXPECT_EQ(qmx4("swatch set " + file + " 7 1,2,3 1,2,3"), 1);
}

}  // namespace
