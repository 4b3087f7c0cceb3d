// qmx4 suggest, qmx4 screenshot wizard and the arguments of qmx4 wizard.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// The base supplies machine and out; qmx4 here takes the whole command as one string, returns the
// exit code and leaves the program's output in out.
class WizardCommandsTest : public Qmx4Test {
protected:
    // The printer is added with EXPECT, so a failed add is recorded but the test still runs.
    WizardCommandsTest() { EXPECT_EQ(qmx4("printer add 'Studio 1' 'Mutoh VJ-1618 QMX4'"), 0); }

    // The single quotes keep a path that contains spaces together as one argument of the command
    // string.
    std::string preset(const std::string& name) const {
        return "'" + (machine.root() / "ProgramData/Orvane/QMX4/Presets" / name).string() + "'";
    }
};

TEST_F(WizardCommandsTest, SuggestPrintsTheInputAndItsSuggestion) {
    ASSERT_EQ(qmx4("suggest VJ1618-CMYK " + preset("VJ1618-CMYK/vinyl-signage.ovpreset.xml") + " 214,96,42"), 0) << out;
    // #D6602A is the same colour written in hex: D6 = 214, 60 = 96, 2A = 42.
    EXPECT_NE(out.find("Input      214  96  42  #D6602A"), std::string::npos) << out;
    EXPECT_NE(out.find("Suggested  "), std::string::npos) << out;
    EXPECT_EQ(out.find("Suggested  214  96  42"), std::string::npos) << out;  // the vinyl profile changes it

    // A colour with two components is an argument error, exit 2. A preset belonging to another
    // product, or an unknown product, gives exit 1.
    EXPECT_EQ(qmx4("suggest VJ1618-CMYK " + preset("VJ1618-CMYK/default.ovpreset.xml") + " 214,96"), 2) << out;
    EXPECT_EQ(qmx4("suggest MPW7140-CMYK " + preset("VJ1618-CMYK/default.ovpreset.xml") + " 1,2,3"), 1) << out;
    EXPECT_NE(out.find("the preset is one of product VJ1618-CMYK, not of MPW7140-CMYK"), std::string::npos) << out;
    EXPECT_EQ(qmx4("suggest NO-SUCH " + preset("VJ1618-CMYK/default.ovpreset.xml") + " 1,2,3"), 1) << out;
}

TEST_F(WizardCommandsTest, ScreenshotWizardDrawsThePageAskedFor) {
    for (const char* page : {"1", "2", "5"}) {
        fs::path picture = machine.root() / (std::string("wizard-") + page + ".png");
        ASSERT_EQ(qmx4(std::string("screenshot wizard ") + page + " 'Studio 1' " + preset("VJ1618-CMYK/default.ovpreset.xml") +
                       " '" + picture.string() + "'"),
                  0)
            << out;
        EXPECT_NE(out.find(std::string("Page ") + page + " of the colour-match wizard: "), std::string::npos) << out;
        // A PNG file's signature holds the letters PNG at bytes 1 to 3.
        EXPECT_EQ(readText(picture).substr(1, 3), "PNG");
    }
    fs::path picture = machine.root() / "none.png";
    EXPECT_EQ(qmx4("screenshot wizard 6 'Studio 1' " + preset("VJ1618-CMYK/default.ovpreset.xml") + " '" + picture.string() + "'"), 2);
    EXPECT_EQ(qmx4("screenshot wizard 2 Nowhere " + preset("VJ1618-CMYK/default.ovpreset.xml") + " '" + picture.string() + "'"), 1);
    EXPECT_NE(out.find("there is no printer \"Nowhere\""), std::string::npos) << out;
    // Neither the page out of range nor the unknown printer leaves a picture file behind.
    EXPECT_FALSE(fs::exists(picture));
}

TEST_F(WizardCommandsTest, WizardArgumentsAreCheckedFirst) {
    const std::string file = preset("VJ1618-CMYK/default.ovpreset.xml");
    // Each of these three calls exits 2: one gives no preset file, one gives an --input component
    // of 300, which is beyond a byte, and one gives a --colour option.
    EXPECT_EQ(qmx4("wizard 'Studio 1'"), 2) << out;
    EXPECT_EQ(qmx4("wizard 'Studio 1' " + file + " --input 300,1,1"), 2) << out;
    EXPECT_EQ(qmx4("wizard 'Studio 1' " + file + " --colour 1,1,1"), 2) << out;
}

}  // namespace
