// The product commands of qmx4 (products, validate, config), run as a person runs them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// Runs qmx4's product commands on a machine holding the installed sample product, and checks their
// output and exit codes. The helpers build paths into the machine's product and preset folders and
// search the text the last command left in out. The tests then damage one file, such as a PRN
// file, a preset, a language table or a definition's build, and check that the failure is named by
// its stage, outcome or first parse error.
class ProductCommandsTest : public Qmx4Test {
protected:
    bool shows(const std::string& text) const { return out.find(text) != std::string::npos; }
    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        // Searching again from one past each match counts overlapping matches too: "aa" in "aaa"
        // counts 2.
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }

    std::string products() const { return (machine.root() / "ProgramData/Orvane/QMX4/Products").string(); }
    // The single quotes keep a machine path that holds spaces as one argument of the command line.
    std::string definition() const { return "'" + products() + "/VJ1618-CMYK.ovprod.xml'"; }
    std::string preset(const std::string& name) const {
        return "'" + (machine.root() / "ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK" / name).string() + "'";
    }
};

}  // namespace

TEST_F(ProductCommandsTest, ProductsListsTheSampleForItsPrinterOnly) {
    EXPECT_EQ(qmx4("products"), 0);
    EXPECT_TRUE(shows("VJ1618-CMYK.ovprod.xml           valid"));
    EXPECT_TRUE(shows("Valid products whose driver has a printer: 0"));

    // Only a printer whose driver name matches the product's driver counts.
    ASSERT_EQ(qmx4("printer add 'Mutoh VJ-1618 QMX4' 'Mutoh VJ-1618 QMX4'"), 0);
    ASSERT_EQ(qmx4("printer add 'Office' 'Other driver'"), 0);
    EXPECT_EQ(qmx4("products"), 0);
    EXPECT_TRUE(shows("Valid products whose driver has a printer: 1\n  VJ1618-CMYK "));
    EXPECT_TRUE(shows("\"Mutoh VJ-1618 QMX4\"  driver \"Mutoh VJ-1618 QMX4\"  ->  VJ1618-CMYK\n"));
    // The second printer's driver matches no product, so the count stays at 1.
    EXPECT_TRUE(shows("\"Office\"  driver \"Other driver\"  ->  (no installed product)\n"));

    // Deleting a file the product names makes its digest check fail, so no valid product has a
    // printer any more.
    fs::remove(products() + "/VJ1618-CMYK/PRNs/nozzle_check.prn");
    EXPECT_EQ(qmx4("products"), 0);
    EXPECT_TRUE(shows("VJ1618-CMYK.ovprod.xml           Product's nozzle check PRN file failed validation."));
    EXPECT_TRUE(shows("Valid products whose driver has a printer: 0"));
    // The listing checks each definition once: one box for the failing product, its outcome named.
    EXPECT_EQ(count("MD5 mismatch: nozzle_check.prn"), 1u) << out;
    EXPECT_TRUE(shows("failed validation. (nozzle_check_prn_invalid, 3)\n"));
}

TEST_F(ProductCommandsTest, ValidateNamesTheStageThatFailed) {
    EXPECT_EQ(qmx4("validate " + definition()), 0);
    // The outcome is shown with both its name and its number.
    EXPECT_TRUE(shows("Outcome: valid (product_valid, 9)\n"));

    fs::remove(machine.root() / "ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK/default.ovpreset.xml");
    EXPECT_EQ(qmx4("validate " + definition()), 1);
    EXPECT_TRUE(shows("QMX4: \nDoes not exist: "));
    // Earlier stages still show as passed; the failing stage carries the message that also becomes
    // the outcome.
    EXPECT_TRUE(shows("File digests (MD5)     passed\n  Default preset         FAILED: Product does not have a valid preset file.\n"));
    EXPECT_TRUE(shows("Outcome: Product does not have a valid preset file. (preset_invalid, 7)\n"));
}

TEST_F(ProductCommandsTest, ConfigShowsWhatAPresetSelects) {
    EXPECT_EQ(qmx4("config VJ1618-CMYK " + preset("vinyl-signage.ovpreset.xml")), 0);
    EXPECT_TRUE(shows("VJ1618-CMYK/ICC/VJ1618_Vinyl_HS.icc\n"));
    EXPECT_TRUE(shows("VJ1618-CMYK/devmode/VJ1618_Vinyl_HS.ssp\n"));
    EXPECT_TRUE(shows("Adjustments            red 0, green -2, blue 3, contrast 10, brightness 5, saturation -4\n"));
    EXPECT_TRUE(shows("Paper types            Vinyl Gloss, Vinyl Matte\n"));

    EXPECT_EQ(qmx4("config " + definition() + " " + preset("default.ovpreset.xml")), 0);
    EXPECT_TRUE(shows("Colour modes           Photographic\n"));
    EXPECT_TRUE(shows("Second settings        \n"));

    // A product name with a parent-folder step is refused with 1.
    EXPECT_EQ(qmx4("config ../VJ1618-CMYK " + preset("default.ovpreset.xml")), 1);
    EXPECT_EQ(qmx4("config VJ1618-CMYK " + definition()), 1);  // not a preset
}

// A document that is no product definition is said to be so, with the schema's first error and
// where it is; nothing else is shown.
TEST_F(ProductCommandsTest, AFileThatIsNoDefinitionIsNamedWithItsFirstError) {
    EXPECT_EQ(qmx4("product " + preset("vinyl-signage.ovpreset.xml")), 1);
    EXPECT_TRUE(shows("vinyl-signage.ovpreset.xml is not a product definition:\n  ")) << out;
    EXPECT_TRUE(shows("vinyl-signage.ovpreset.xml:2:")) << out;  // the outermost element, line 2
    EXPECT_TRUE(shows(" error: ")) << out;
    EXPECT_FALSE(shows("not a number")) << out;
    EXPECT_FALSE(shows("Identity")) << out;

    writeText(machine.root() / "broken.ovprod.xml", "<ov_prod>\n  <id>X</id>\n");
    EXPECT_EQ(qmx4("product '" + (machine.root() / "broken.ovprod.xml").string() + "'"), 1);
    // A document cut off before its end is reported with the line and column of its first error.
    EXPECT_TRUE(shows("broken.ovprod.xml:2:7 error: ")) << out;

    // A definition with a wrong value is still shown, with what is wrong in it.
    std::string text = readText(products() + "/VJ1618-CMYK.ovprod.xml");
    // 19 is the length of "<build>4127</build>", so the whole element is replaced and the build
    // becomes text that is no number.
    text.replace(text.find("<build>4127</build>"), 19, "<build>beta 2</build>");
    writeText(machine.root() / "beta.ovprod.xml", text);
    EXPECT_EQ(qmx4("product '" + (machine.root() / "beta.ovprod.xml").string() + "'"), 1);
    // The definition is still listed, with its schema failure and the wrong value as written.
    EXPECT_TRUE(shows("Schema check           NOT VALID: ")) << out;
    EXPECT_TRUE(shows("beta 2")) << out;
}

TEST_F(ProductCommandsTest, ABrokenLanguageTableIsNamedWithItsFirstError) {
    const fs::path table = machine.root() / "Windows/System32/spool/drivers/w32x86/3/fr.ovlang.xml";
    std::string text = readText(table);
    // Keeping only the first half of the table leaves XML that is not well-formed.
    writeText(table, text.substr(0, text.size() / 2));
    EXPECT_EQ(qmx4("languages"), 1);
    EXPECT_TRUE(shows("fr.ovlang.xml:")) << out;
    EXPECT_TRUE(shows(" error: ")) << out;
    // The error itself is printed, not pointed to.
    EXPECT_FALSE(shows("see the lines above")) << out;
}

TEST_F(ProductCommandsTest, ConfigNamesAProductThatIsNotInstalledAndTheIntentAndEngine) {
    EXPECT_EQ(qmx4("config NOPE " + preset("default.ovpreset.xml")), 1);
    EXPECT_TRUE(shows("there is no installed product \"NOPE\"")) << out;
    // An unknown product is refused before any schema check.
    EXPECT_FALSE(shows("schema")) << out;

    EXPECT_EQ(qmx4("config VJ1618-CMYK " + preset("vinyl-signage.ovpreset.xml")), 0);
    // Intent and engine are each shown as their number and its name.
    EXPECT_TRUE(shows("Intent                 1 (Saturation)\n")) << out;
    EXPECT_TRUE(shows("Engine                 0 (OS)\n")) << out;
}
