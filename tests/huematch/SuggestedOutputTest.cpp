// The wizard's suggested output: the sample product's ICC profiles through LittleCMS, checked
// against LittleCMS's own transicc program with the same profile and intent.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HueMatchApp.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx;
using namespace qmx::test;
namespace fs = std::filesystem;

namespace {

// For each test, installs driver files, products and presets in a temporary machine, then loads
// the sample product from its installed path.
class SuggestedOutputTest : public testing::Test {
protected:
    SuggestedOutputTest() {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
        product.loadDocument(machine.path("ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml"), false);
    }

    // Loads a preset file, by name, from the sample product's preset folder.
    std::unique_ptr<Preset> preset(const std::string& file) const {
        return Preset::loadAnyFromFile(machine.path("ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK/" + file));
    }

    // transicc's answers for the colours, sRGB to the profile, perceptual, through CGATS files.
    std::vector<std::array<int, 3>> transicc(const std::u16string& profile, const std::vector<std::uint32_t>& colours) const {
        // Writes one CGATS sample per colour, numbered from 1, for transicc to read.
        std::ostringstream in;
        in << "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n"
           << "NUMBER_OF_SETS " << colours.size() << "\nBEGIN_DATA\n";
        for (std::size_t i = 0; i < colours.size(); ++i)
            in << i + 1 << " " << redOf(colours[i]) << " " << greenOf(colours[i]) << " " << blueOf(colours[i]) << "\n";
        in << "END_DATA\n";
        fs::path input = machine.root() / "colours.it8", output = machine.root() / "answers.it8";
        writeText(input, in.str());
        // A failed run is reported with transicc's error output and does not stop the test; the
        // caller's size check then catches a short answer list.
        ProgramResult r = runProgram("/usr/bin/transicc", {"-t0", "-o" + toUtf8(profile), input.string(), output.string()},
                                     machine.root());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The data lines after BEGIN_DATA: an id, then red, green and blue as decimals.
        std::istringstream answers(readText(output));
        std::string line;
        // Everything before BEGIN_DATA is header and is skipped; the loop also stops at the end of
        // the file.
        while (std::getline(answers, line) && line != "BEGIN_DATA") {}
        std::vector<std::array<int, 3>> values;
        while (std::getline(answers, line) && line != "END_DATA") {
            std::istringstream fields(line);
            std::string id;
            double r8 = 0, g8 = 0, b8 = 0;
            fields >> id >> r8 >> g8 >> b8;
            // Rounds half up, which holds because all values here are non-negative: 127.5 becomes
            // 128 and 127.49 becomes 127.
            values.push_back({static_cast<int>(r8 + 0.5), static_cast<int>(g8 + 0.5), static_cast<int>(b8 + 0.5)});
        }
        return values;
    }

    TempMachine machine;
    Product product;
};

TEST_F(SuggestedOutputTest, EqualsTransiccWithinOneForEveryConfiguration) {
    // Eight colours, black and white among them, are checked under each of three presets. Each
    // channel may differ from transicc's by at most 1.
    const std::vector<std::uint32_t> colours = {rgb(214, 96, 42), rgb(128, 64, 32), rgb(0, 0, 0),     rgb(255, 255, 255),
                                                rgb(30, 144, 255), rgb(12, 34, 56),  rgb(200, 200, 200), rgb(255, 0, 128)};
    for (const char* file : {"default.ovpreset.xml", "vinyl-signage.ovpreset.xml", "canvas-greyscale.ovpreset.xml"}) {
        SCOPED_TRACE(file);
        std::unique_ptr<Preset> p = preset(file);
        ASSERT_TRUE(p);
        // The profile comes from the product's configuration for this preset, and it is the one
        // given to transicc.
        std::u16string profile = product.getConfig(p.get()).iccPath;
        ASSERT_FALSE(profile.empty());
        std::vector<std::array<int, 3>> expected = transicc(profile, colours);
        ASSERT_EQ(expected.size(), colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            std::uint32_t got = CHueMatchApp::getSuggestedOutput(colours[i], &product, p.get());
            EXPECT_NEAR(redOf(got), expected[i][0], 1) << "colour " << i;
            EXPECT_NEAR(greenOf(got), expected[i][1], 1) << "colour " << i;
            EXPECT_NEAR(blueOf(got), expected[i][2], 1) << "colour " << i;
        }
    }
}

// The sample profiles carry tone curves of their own (gamma 2.2, 1.8 and 2.4): a dark brown comes
// back visibly changed, even through the one closest to sRGB.
TEST_F(SuggestedOutputTest, SampleProfilesChangeADarkColourVisibly) {
    const std::uint32_t brown = rgb(90, 45, 20);
    for (const char* file : {"default.ovpreset.xml", "vinyl-signage.ovpreset.xml", "canvas-greyscale.ovpreset.xml"}) {
        std::unique_ptr<Preset> p = preset(file);
        std::uint32_t got = CHueMatchApp::getSuggestedOutput(brown, &product, p.get());
        // This is the sum of the absolute channel differences. For example, (90, 45, 20) coming
        // back as (95, 48, 22) gives 5 + 3 + 2 = 10, which just passes.
        int change = std::abs(redOf(got) - redOf(brown)) + std::abs(greenOf(got) - greenOf(brown)) +
                     std::abs(blueOf(got) - blueOf(brown));
        EXPECT_GE(change, 10) << file << ": " << redOf(got) << " " << greenOf(got) << " " << blueOf(got);
    }
}

TEST_F(SuggestedOutputTest, WithoutAUsableProfileTheColourComesBack) {
    const std::uint32_t colour = rgb(214, 96, 42);
    std::unique_ptr<Preset> p = preset("default.ovpreset.xml");
    // The path is kept so that the profile file can be overwritten and then removed below. Both
    // changes touch only the temporary machine.
    std::u16string profile = product.getConfig(p.get()).iccPath;

    // No product or preset.
    EXPECT_EQ(CHueMatchApp::getSuggestedOutput(colour, nullptr, p.get()), colour);
    EXPECT_EQ(CHueMatchApp::getSuggestedOutput(colour, &product, nullptr), colour);
    // No configuration for the preset's paper.
    std::unique_ptr<Preset> other = preset("default.ovpreset.xml");
    // A paper type for which the product has no configuration.
    other->setPaperType(u"Blotting paper");
    EXPECT_EQ(CHueMatchApp::getSuggestedOutput(colour, &product, other.get()), colour);
    // A profile that is no profile, then none at all.
    writeText(toUtf8(profile), "not an ICC profile");
    EXPECT_EQ(CHueMatchApp::getSuggestedOutput(colour, &product, p.get()), colour);
    fs::remove(toUtf8(profile));
    // With the file gone, the result is the same.
    EXPECT_EQ(CHueMatchApp::getSuggestedOutput(colour, &product, p.get()), colour);
}

}  // namespace
