/*
 * Checks Product's getters against small definitions written on the fly. Each test writes an
 * ov_prod root holding only the elements under test and loads it with loadDocument, so every other
 * getter meets a missing element. The cases fix the defaults without a document, switches and
 * brands matched by exact text, number conversions that throw on text, paths built from the
 * product's subfolder, capabilities gathered across configurations, and texts read only under
 * ov_lang. The last test installs the shipped sample and checks it against the product schema
 * before loading it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "product/Product.h"
#include "support/TempMachine.h"
#include "xml/XmlValidation.h"

namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

struct Products : ::testing::Test {
    TempMachine machine;
    CapturedConsole console;

    // Loads a definition whose root holds `body`.
    std::unique_ptr<Product> load(const std::string& body) {
        // Always P1 under the products folder, so a later load in the same test overwrites the
        // file, and the product's subfolder is P1.
        fs::path file = machine.root() / "ProgramData/Orvane/QMX4/Products/P1.ovprod.xml";
        writeText(file, "<ov_prod>" + body + "</ov_prod>");
        auto p = std::make_unique<Product>();
        // EXPECT rather than ASSERT: a failed load is recorded and the product is still handed
        // back.
        EXPECT_TRUE(p->loadDocument(wide(file), true));
        return p;
    }
};

// One configuration element with the given colour mode and speed; several can be joined into one
// definition.
std::string config(const std::string& mode, const std::string& speed) {
    return "<configuration><color_mode>" + mode + "</color_mode><speed>" + speed + "</speed></configuration>";
}

}  // namespace

// Without a document, texts are empty or their defaults, numbers are 0, the four buttons are shown
// and no capability is claimed.
TEST_F(Products, DefaultsWithoutADocument) {
    Product p;
    EXPECT_EQ(p.document, nullptr);
    EXPECT_EQ(p.getID(), u"");
    EXPECT_EQ(p.getStepRepeatType(), u"Disabled");
    EXPECT_EQ(p.getOEMBrand(), Product::oem_unknown);
    EXPECT_EQ(p.getDMSize(), 0u);  // no conversion error without a document
    EXPECT_EQ(p.getVersionBuild(), 0u);
    EXPECT_EQ(p.getMaxRollWidth(), 0);
    EXPECT_EQ(p.getTrayValue(0), 0);
    EXPECT_EQ(p.getAPResX(), 0);
    EXPECT_EQ(p.getHeadCleanCount(), 0);
    EXPECT_TRUE(p.showBuyInkButton() && p.showEducationButton() && p.showRemoteAccessButton() &&
                p.showTechSupportButton());
    EXPECT_FALSE(p.supportsRegistrationMarks() || p.useCutter() || p.supportsPhotoMode() || p.supportsHighSpeed());
    EXPECT_EQ(p.getLangString(u"task_success"), u"");
    EXPECT_EQ(p.getNozzleCheckPRN(), u"");
    EXPECT_EQ(p.getHeadCleanPath(0), u"");
    EXPECT_EQ(p.getBrandGraphic(), u"");
}

TEST_F(Products, TextsAndSwitchesAreUsedExactlyAsStored) {
    auto p = load("<oem_brand>Mutoh</oem_brand><step_and_repeat></step_and_repeat>"
                  "<BuyInkButton>True</BuyInkButton><EducationButton>true</EducationButton>"
                  "<cutter>true</cutter><RegMarks> true</RegMarks>");
    EXPECT_EQ(p->getOEMBrand(), Product::oem_mutoh);
    EXPECT_EQ(p->getStepRepeatType(), u"");  // present but empty: not the default
    EXPECT_FALSE(p->showBuyInkButton());     // only "true" shows it
    EXPECT_TRUE(p->showEducationButton());
    EXPECT_TRUE(p->showTechSupportButton());  // missing: shown
    EXPECT_TRUE(p->useCutter());
    EXPECT_FALSE(p->supportsRegistrationMarks());  // nothing is trimmed

    // Brands are matched with their exact case.
    EXPECT_EQ(load("<oem_brand>mutoh</oem_brand>")->getOEMBrand(), Product::oem_unknown);
    EXPECT_EQ(load("<oem_brand>Epson</oem_brand>")->getOEMBrand(), Product::oem_epson);
    EXPECT_EQ(load("<oem_brand>Ricoh</oem_brand>")->getOEMBrand(), Product::oem_ricoh);
    EXPECT_EQ(load("")->getStepRepeatType(), u"Disabled");
}

TEST_F(Products, NumbersGoThroughTheConversion) {
    auto p = load("<devmode_size>1536</devmode_size><paper_source><name>Roll</name><id> 12abc</id></paper_source>"
                  "<paper_source><name>Sheet</name><id>abc</id></paper_source><version><build>77</build></version>"
                  "<HQ_res><x>1440</x><y>720</y></HQ_res>");
    EXPECT_EQ(p->getDMSize(), 1536u);
    EXPECT_EQ(p->getTrayCount(), 2);
    EXPECT_EQ(p->getTrayName(1), u"Sheet");
    // Leading space is skipped and trailing letters are ignored, while text that starts with no
    // digit throws.
    EXPECT_EQ(p->getTrayValue(0), 12);
    EXPECT_THROW(p->getTrayValue(1), std::invalid_argument);
    EXPECT_EQ(p->getVersionBuild(), 77u);
    EXPECT_EQ(p->getHQResX(), 1440);
    EXPECT_EQ(p->getHQResY(), 720);
    EXPECT_EQ(p->getMaxRollWidth(), 0);                // missing: 0 without converting
    EXPECT_THROW(p->getAPResX(), std::invalid_argument);  // missing, and no default
}

TEST_F(Products, FilesAreFoundInTheProductSubfolder) {
    auto p = load("<prod_id>P1</prod_id>"
                  "<head_clean_prn name=\"Normal\"><filename>hc1.prn</filename></head_clean_prn>"
                  "<head_clean_prn><filename>hc2.prn</filename></head_clean_prn>"
                  "<nozzle_check_prn><filename>nc.prn</filename></nozzle_check_prn>"
                  "<palette_graphic><filename>pal.bmp</filename></palette_graphic>");
    std::u16string sub = machine.path("ProgramData/Orvane/QMX4/Products/P1/");
    EXPECT_EQ(p->getDocPath(), machine.path("ProgramData/Orvane/QMX4/Products/P1.ovprod.xml"));
    EXPECT_EQ(p->getHeadCleanCount(), 2);
    EXPECT_EQ(p->getHeadCleanName(0), u"Normal");
    // A head clean entry without a name attribute gives an empty name.
    EXPECT_EQ(p->getHeadCleanName(1), u"");
    EXPECT_EQ(p->getHeadCleanPath(1), sub + u"PRNs/hc2.prn");
    // PRN files are joined to "PRNs/" and images to "graphics/" in the subfolder; with no file
    // name to add, only the folder remains.
    EXPECT_EQ(p->getHeadCleanPath(5), sub + u"PRNs/");  // past the end: the folder itself
    EXPECT_EQ(p->getNozzleCheckPRN(), sub + u"PRNs/nc.prn");
    EXPECT_EQ(p->getPaletteGraphic(), sub + u"graphics/pal.bmp");
    EXPECT_EQ(p->getBrandGraphic(), sub + u"graphics/");
}

TEST_F(Products, CapabilitiesComeFromAnyConfiguration) {
    // Each capability is true if any configuration has that mode or speed.
    auto p = load(config("Photographic", "High Quality") + config("Classic", "High Quality") +
                  config("Graphic", "High Speed"));
    EXPECT_TRUE(p->supportsGraphicMode());  // only in the third
    EXPECT_TRUE(p->supportsPhotoMode());
    EXPECT_TRUE(p->supportsClassicMode());
    EXPECT_FALSE(p->supportsGreyscaleMode());
    EXPECT_TRUE(p->supportsHighSpeed());
    EXPECT_FALSE(p->supportsAdvPhoto());
}

TEST_F(Products, ProductTextsComeOnlyFromOvLang) {
    // An element of the same name outside ov_lang is not a text; an empty element and a missing
    // one both give empty text.
    EXPECT_EQ(load("<task_success>elsewhere</task_success>")->getLangString(u"task_success"), u"");
    auto p = load("<ov_lang><task_success>Done!</task_success><cyan></cyan></ov_lang>");
    EXPECT_EQ(p->getLangString(u"task_success"), u"Done!");
    EXPECT_EQ(p->getLangString(u"cyan"), u"");
    EXPECT_EQ(p->getLangString(u"magenta"), u"");
}

TEST_F(Products, BrokenDefinitionLeavesNoDocument) {
    fs::path file = machine.root() / "broken.ovprod.xml";
    writeText(file, "<ov_prod><prod_id>P1</prod_id>");
    Product p;
    EXPECT_FALSE(p.loadDocument(wide(file), true));
    EXPECT_EQ(p.getID(), u"");
    EXPECT_EQ(console.out, "Fatal parsing error at line 1\n");
}

TEST_F(Products, SampleProductIsValidAndComplete) {
    machine.installDriverFiles();
    machine.installProducts();
    std::u16string path = Product::getExpectedPath(u"VJ1618-CMYK");
    // The console's error stream is printed if the shipped definition fails its schema.
    EXPECT_TRUE(validateAgainstSchemas({path}, {Product::getSchemaPath()})) << console.err;
    Product p;
    ASSERT_TRUE(p.loadDocument(path, true));
    EXPECT_EQ(p.getID(), u"VJ1618-CMYK");
    EXPECT_EQ(p.getHeadCleanCount(), 2);
    // The paths built from the definition must name files that exist in the installed subfolder.
    EXPECT_TRUE(fs::is_regular_file(qmx::toUtf8(p.getNozzleCheckPRN())));
    EXPECT_TRUE(fs::is_regular_file(qmx::toUtf8(p.getHeadCleanPath(1))));
    EXPECT_TRUE(fs::is_regular_file(qmx::toUtf8(p.getPaletteGraphic())));
    EXPECT_EQ(p.getElementCount(u"configuration"), 3);
}
