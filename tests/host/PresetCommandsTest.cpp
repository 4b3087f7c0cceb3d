// The preset commands of qmx4, run as a person runs them, on a fresh machine.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "preset/Preset.h"
#include "support/RunProgram.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

class PresetCommandsTest : public ::testing::Test {
protected:
    PresetCommandsTest() { EXPECT_EQ(qmx4({"machine", "init"}), 0); }

    // Runs qmx4 with the arguments; `out` gets standard output followed by standard error.
    int qmx4(const std::vector<std::string>& arguments) {
        ProgramResult r = runProgram("qmx4", arguments, machine.root());
        out = r.out + r.err;
        return r.exitCode;
    }

    std::string shared(const std::string& file) const {
        return qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + file;
    }

    TempMachine machine;
    std::string out;
};

TEST_F(PresetCommandsTest, ListShowAndEditACopyOfYourOwn) {
    ASSERT_EQ(qmx4({"presets", "VJ1618-CMYK"}), 0);
    EXPECT_NE(out.find("Presets of VJ1618-CMYK: 3"), std::string::npos);

    ASSERT_EQ(qmx4({"preset", shared("vinyl-signage.ovpreset.xml")}), 0);
    EXPECT_NE(out.find("3 in the palette, 2 enabled"), std::string::npos);

    ASSERT_EQ(qmx4({"preset-copy", shared("vinyl-signage.ovpreset.xml"), "My vinyl"}), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "My vinyl.ovpreset.xml";
    ASSERT_TRUE(fs::exists(mine));
    std::string file = mine.string();
    EXPECT_EQ(qmx4({"swatch", "add", file, "Green", "0,153,68", "#00A04A", "0"}), 0);
    EXPECT_EQ(qmx4({"swatch", "rename", file, "Signal red", "Brand red"}), 0);
    EXPECT_EQ(qmx4({"swatch", "disable", file, "2"}), 0);
    EXPECT_EQ(qmx4({"swatch", "delete", file, "Safety yellow"}), 0);

    Preset p(u"VJ1618-CMYK");
    ASSERT_TRUE(p.loadFromFile(wide(mine)));
    ASSERT_EQ(p.getSwatchCount(), 3);
    EXPECT_EQ(p.getSwatchName(0), u"Green");
    EXPECT_EQ(p.getSwatchOutput(0), 0x4AA000u);
    EXPECT_EQ(p.getSwatchName(1), u"Brand red");
    EXPECT_FALSE(p.isSwatchEnabled(2));

    ASSERT_EQ(qmx4({"presets", "VJ1618-CMYK"}), 0);
    EXPECT_NE(out.find("Presets of VJ1618-CMYK: 4"), std::string::npos);
}

// Shared presets are not the user's to change, and a bad argument changes nothing.
TEST_F(PresetCommandsTest, RefusedEditsLeaveTheFileAsItWas) {
    fs::path vinyl = qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml";
    std::string before = readText(vinyl);
    EXPECT_EQ(qmx4({"swatch", "add", shared("vinyl-signage.ovpreset.xml"), "x", "1,2,3", "4,5,6"}), 1);
    EXPECT_NE(out.find("only your own presets can be changed"), std::string::npos);
    EXPECT_EQ(readText(vinyl), before);

    ASSERT_EQ(qmx4({"preset-copy", shared("vinyl-signage.ovpreset.xml"), "Mine"}), 0);
    fs::path mine = qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Mine.ovpreset.xml";
    std::string copy = readText(mine), file = mine.string();
    EXPECT_EQ(qmx4({"swatch", "add", file, "x", "1,2", "4,5,6"}), 2);
    EXPECT_EQ(qmx4({"swatch", "add", file, "x", "1,2,256", "4,5,6"}), 2);
    EXPECT_EQ(qmx4({"swatch", "add", file, "x", "#12345", "4,5,6"}), 2);
    EXPECT_EQ(qmx4({"swatch", "add", file, "x", "1,2,3", "4,5,6", "9"}), 2);
    EXPECT_EQ(qmx4({"swatch", "delete", file, "3"}), 1);
    EXPECT_EQ(qmx4({"swatch", "enable", file, "no such swatch"}), 1);
    EXPECT_EQ(readText(mine), copy);

    writeText(machine.root() / "notes.txt", "<ov_preset><preset_id>1</preset_id>");
    EXPECT_EQ(qmx4({"preset", (machine.root() / "notes.txt").string()}), 1);
    EXPECT_NE(out.find("is not a valid preset file"), std::string::npos);
}

}  // namespace
