// The colour configuration a preset selects, and the choices a product offers for a preset.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "preset/Preset.h"
#include "product/Product.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

namespace {

// An empty list gives an empty string, so the configuration then lists no entries of that kind.
std::string tags(const std::string& tag, const std::vector<std::string>& texts) {
    std::string s;
    for (const auto& t : texts) s += "<" + tag + ">" + t + "</" + tag + ">";
    return s;
}

// One configuration; `name` names its files (NAME.icc, NAME.dm); `extra` goes after devmode.
std::string configuration(const std::string& mode, const std::string& speed, const std::vector<std::string>& substrates,
                          const std::vector<std::string>& papers, const std::string& name, const std::string& extra = "",
                          const std::string& intent = "Perceptual") {
    // extra lands between devmode and intent, which is where these tests place the engine, SSP and
    // offset elements.
    return "<configuration><color_mode>" + mode + "</color_mode><speed>" + speed + "</speed>" +
           tags("substrate", substrates) + tags("paper_type", papers) + "<icc_file><filename>" + name +
           ".icc</filename></icc_file><devmode><filename>" + name + ".dm</filename></devmode>" + extra + "<intent>" +
           intent + "</intent></configuration>";
}

// six must hold at least six texts, taken in the order of names.
std::string offsets(const std::vector<std::string>& six) {
    const char* names[] = {"red", "green", "blue", "brightness", "contrast", "saturation"};
    std::string s = "<color_adjust_offsets>";
    for (int i = 0; i < 6; ++i) s += std::string("<") + names[i] + "_adjustment>" + six[i] + "</" + names[i] + "_adjustment>";
    return s + "</color_adjust_offsets>";
}

class ProductConfig : public ::testing::Test {
protected:
    ProductConfig() { machine.installDriverFiles(); }

    // Each call rewrites the same product file and reloads it into the one fixture Product, so a
    // test can swap configurations between cases.
    Product& product(const std::string& configurations) {
        fs::path file = machine.root() / "ProgramData/Orvane/QMX4/Products/P1.ovprod.xml";
        writeText(file, "<ov_prod><prod_id>P1</prod_id>" + configurations + "</ov_prod>");
        EXPECT_TRUE(p.loadDocument(wide(file), true));
        return p;
    }

    // Every preset stays in presets behind a unique_ptr, so the pointers handed out remain valid
    // for the whole test even as the vector grows.
    Preset* preset(const std::string& speed, const std::string& substrate, const std::string& paper,
                   const std::string& mode) {
        fs::path file = machine.root() / "p.ovpreset.xml";
        writeText(file, "<ov_preset><preset_id>7</preset_id><prod_id>P1</prod_id><name>n</name><speed>" + speed +
                            "</speed><paper_type>" + paper + "</paper_type><substrate>" + substrate +
                            "</substrate><color_mode>" + mode + "</color_mode></ov_preset>");
        presets.push_back(std::make_unique<Preset>(u"P1"));
        EXPECT_TRUE(presets.back()->loadFromFile(wide(file)));
        return presets.back().get();
    }

    std::u16string sub(const std::string& rest) const { return machine.path("ProgramData/Orvane/QMX4/Products/P1/" + rest); }

    // machine comes first so the temporary root exists before the constructor installs driver
    // files and before any path is built.
    TempMachine machine;
    CapturedConsole console;
    Product p;
    std::vector<std::unique_ptr<Preset>> presets;
};

}  // namespace

// Each path member takes 520 bytes, so dmPath starts at 520 and sspPath at 1040. intent and engine
// take 4 bytes each. The offsets start at 1568, with contrast at 1580 ahead of brightness at 1584,
// and the 1592 size leaves 4 more bytes after brightness.
TEST(ProductConfigLayout, MembersKeepTheirOrderAndWidths) {
    using C = Product::configPaths;
    EXPECT_EQ(offsetof(C, dmPath), 520u);
    EXPECT_EQ(offsetof(C, sspPath), 1040u);
    EXPECT_EQ(offsetof(C, intent), 1560u);
    EXPECT_EQ(offsetof(C, engine), 1564u);
    EXPECT_EQ(offsetof(C, redAdj), 1568u);
    EXPECT_EQ(offsetof(C, contrastAdj), 1580u);
    EXPECT_EQ(offsetof(C, brightnessAdj), 1584u);
    EXPECT_EQ(sizeof(C), 1592u);
    // Four bytes hold the four flags photo, graphic, grey and classic.
    EXPECT_EQ(sizeof(Product::supportedColorModes), 4u);
}

// A configuration matches only when its colour mode and speed equal the preset's and both the
// preset's substrate and paper type appear in its lists. The first match in document order wins.
TEST_F(ProductConfig, TheFirstConfigurationThatMatchesAllFourIsUsed) {
    product(configuration("Photographic", "High Quality", {"S1", "S2"}, {"P1"}, "a") +
            configuration("Graphic", "High Quality", {"S2"}, {"P3"}, "wrongmode") +
            configuration("Photographic", "High Quality", {"S2", "S3"}, {"P2", "P3"}, "b",
                          "<SSP><filename>b.ssp</filename></SSP>") +
            configuration("Photographic", "High Quality", {"S2"}, {"P3"}, "c"));

    // The first lists S2 but not P3: skipped; the second differs in colour mode; the fourth comes too late.
    Product::configPaths c = p.getConfig(preset("High Quality", "S2", "P3", "Photographic"));
    // The ICC file is looked for under ICC/, and both the devmode and SSP files under devmode/,
    // inside the product folder.
    EXPECT_EQ(std::u16string(c.iccPath), sub("ICC/b.icc"));
    EXPECT_EQ(std::u16string(c.dmPath), sub("devmode/b.dm"));
    EXPECT_EQ(std::u16string(c.sspPath), sub("devmode/b.ssp"));

    c = p.getConfig(preset("High Quality", "S1", "P1", "Photographic"));
    EXPECT_EQ(std::u16string(c.iccPath), sub("ICC/a.icc"));
    EXPECT_EQ(std::u16string(c.sspPath), u"");  // no SSP element

    // Comparisons are exact: a different speed, lower-case "s2", a trailing space on "P3" or an
    // empty speed all find nothing. The result is then fully zeroed.
    for (Preset* none : {preset("High Speed", "S2", "P3", "Photographic"), preset("High Quality", "s2", "P3", "Photographic"),
                         preset("High Quality", "S2", "P3 ", "Photographic"), preset("", "S2", "P3", "Photographic")}) {
        c = p.getConfig(none);
        EXPECT_EQ(std::u16string(c.iccPath) + c.dmPath + c.sspPath, u"");
        EXPECT_EQ(c.intent, 0);
        EXPECT_EQ(c.engine, 0);
        EXPECT_EQ(c.redAdj + c.greenAdj + c.blueAdj + c.brightnessAdj + c.contrastAdj + c.saturationAdj, 0.0f);
    }
}

// Engine and intent texts must match exactly, case included. An unknown or missing engine and a
// lower-case intent both give 0, while the four intents map to the distinct values 4, 2, 1 and 8.
TEST_F(ProductConfig, EngineAndIntentTexts) {
    struct Case { std::string engine, intent; int engineValue, intentValue; };
    const Case cases[] = {
        {"<engine>IccProfLib</engine>", "Perceptual", 1, 4}, {"<engine>bypass</engine>", "Relative", 2, 2},
        {"<engine>OS</engine>", "Saturation", 0, 1},         {"<engine>iccproflib</engine>", "Absolute", 0, 8},
        {"", "absolute", 0, 0},
    };
    for (const Case& k : cases) {
        product(configuration("Graphic", "High Speed", {"S"}, {"P"}, "x", k.engine, k.intent));
        Product::configPaths c = p.getConfig(preset("High Speed", "S", "P", "Graphic"));
        EXPECT_EQ(c.engine, k.engineValue) << k.engine;
        EXPECT_EQ(c.intent, k.intentValue) << k.intent;
    }
}

TEST_F(ProductConfig, OffsetsAreLeadingNumbersAndContrastIsStoredBeforeBrightness) {
    // Offsets read like the 32-bit parse in NumberTextTest: leading whitespace and a sign are
    // allowed and trailing text is ignored, so " 7" is 7 and "3x" is 3.
    product(configuration("Graphic", "High Speed", {"S"}, {"P"}, "x", offsets({"-5", " 7", "3x", "10", "20", "+0"})));
    Product::configPaths c = p.getConfig(preset("High Speed", "S", "P", "Graphic"));
    EXPECT_EQ(c.redAdj, -5.0f);
    EXPECT_EQ(c.greenAdj, 7.0f);
    EXPECT_EQ(c.blueAdj, 3.0f);
    EXPECT_EQ(c.brightnessAdj, 10.0f);
    EXPECT_EQ(c.contrastAdj, 20.0f);
    EXPECT_EQ(c.saturationAdj, 0.0f);

    product(configuration("Graphic", "High Speed", {"S"}, {"P"}, "x", offsets({"1", "x3", "1", "1", "1", "1"})));
    // A leading non-digit raises std::invalid_argument, and ten nines exceed 32 bits and raise
    // std::out_of_range. getConfig passes both on.
    EXPECT_THROW(p.getConfig(preset("High Speed", "S", "P", "Graphic")), std::invalid_argument);
    product(configuration("Graphic", "High Speed", {"S"}, {"P"}, "x", offsets({"1", "1", "1", "1", "1", "9999999999"})));
    EXPECT_THROW(p.getConfig(preset("High Speed", "S", "P", "Graphic")), std::out_of_range);
}

// Only speed, substrate and paper decide which configurations count, and their colour modes are
// then combined. The repeated Photographic is harmless, Greyscale drops out on its paper and
// Classic on its speed.
TEST_F(ProductConfig, SupportedColorModesAreTheUnionOverMatchingConfigurations) {
    product(configuration("Photographic", "HQ", {"S"}, {"P"}, "a") + configuration("Graphic", "HQ", {"T", "S"}, {"Q", "P"}, "b") +
            configuration("Photographic", "HQ", {"S"}, {"P"}, "c") + configuration("Greyscale", "HQ", {"S"}, {"other"}, "d") +
            configuration("Classic", "HS", {"S"}, {"P"}, "e"));
    // The preset's own colour mode plays no part.
    Product::supportedColorModes m = p.getSupportedColorModes(preset("HQ", "S", "P", "Classic"));
    EXPECT_TRUE(m.photo);
    EXPECT_TRUE(m.graphic);
    EXPECT_FALSE(m.grey);
    EXPECT_FALSE(m.classic);

    m = p.getSupportedColorModes(preset("HQ", "S", "nothing", "Classic"));
    EXPECT_FALSE(m.photo || m.graphic || m.grey || m.classic);
}

// Paper types come from configurations matching the preset's speed and substrate, in order of
// first appearance with repeats removed. a gives P1 and P2, b is skipped for S2, and c adds only
// P3 after its repeated P2.
TEST_F(ProductConfig, PaperTypesAndSubstratesInFirstOccurrenceOrderWithoutRepeats) {
    product(configuration("Photographic", "HQ", {"S1"}, {"P1", "P2"}, "a") + configuration("Graphic", "HQ", {"S2"}, {"P9"}, "b") +
            configuration("Greyscale", "HQ", {"S1", "S3"}, {"P2", "P3"}, "c") + configuration("Classic", "HS", {"S4"}, {"P4"}, "d") +
            configuration("Classic", "", {"S5"}, {"P5"}, "e"));
    using V = std::vector<std::u16string>;
    EXPECT_EQ(p.getSupportedPaperTypes(preset("HQ", "S1", "none", "none")), (V{u"P1", u"P2", u"P3"}));
    // Speed HS only matches d, whose substrate list lacks S1, so no paper type results.
    EXPECT_EQ(p.getSupportedPaperTypes(preset("HS", "S1", "P1", "Photographic")), V{});
    // Substrates depend on the speed alone.
    EXPECT_EQ(p.getSupportedSubstrates(preset("HQ", "none", "none", "none")), (V{u"S1", u"S2", u"S3"}));
    // For HQ, a gives S1, b adds S2 and c adds S3, with c's repeated S1 dropped. An empty speed
    // matches only configuration e, whose speed is empty.
    EXPECT_EQ(p.getSupportedSubstrates(preset("", "S1", "P1", "Classic")), V{u"S5"});  // empty speed: empty only
}

// installProducts puts the sample product under the machine root. Its vinyl preset is read from
// the data folder and selects a configuration whose devmode file exists on disk.
TEST_F(ProductConfig, TheSampleProductGivesItsVinylConfiguration) {
    machine.installProducts();
    ASSERT_TRUE(p.loadDocument(Product::getExpectedPath(u"VJ1618-CMYK"), true));
    Preset vinyl(u"VJ1618-CMYK");
    ASSERT_TRUE(vinyl.loadFromFile(wide(fs::path(QMX4_DATA_DIR) / "presets/VJ1618-CMYK/vinyl-signage.ovpreset.xml")));
    Product::configPaths c = p.getConfig(&vinyl);
    std::u16string folder = machine.path("ProgramData/Orvane/QMX4/Products/VJ1618-CMYK/");
    EXPECT_EQ(std::u16string(c.iccPath), folder + u"ICC/VJ1618_Vinyl_HS.icc");
    EXPECT_EQ(std::u16string(c.sspPath), folder + u"devmode/VJ1618_Vinyl_HS.ssp");
    // In the mapping checked by the engine-and-intent test, 1 is the value given for "Saturation".
    EXPECT_EQ(c.intent, 1);
    EXPECT_EQ(c.contrastAdj, 10.0f);
    EXPECT_TRUE(fs::is_regular_file(qmx::toUtf8(c.dmPath)));
}
