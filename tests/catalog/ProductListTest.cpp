// The listing of installed products and the matching of printers to products by their driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/ports/MessageBox.h"
#include "platform/testing/RecordingShell.h"
#include "preset/Preset.h"
#include "product/FileDigest.h"
#include "product/ProductList.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// The driver that the sample product names; a printer added with it makes that product listable,
// and copies given the same driver compete with the sample for its printers.
const std::u16string sampleDriver = u"Mutoh VJ-1618 QMX4";

// Each test gets a fresh machine and console and empty recording boxes and shell.
class ProductListing : public ::testing::Test {
protected:
    fs::path products() const { return machine.root() / "ProgramData/Orvane/QMX4/Products"; }

    // Puts the driver files, the shipped products and their presets on the machine; without the
    // presets each product would fail validation on its missing default preset.
    void installSample() const {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
    }

    // A copy of the sample product under another id, driver, name and maker's address.
    fs::path installCopy(const std::string& id, const std::string& driver, const std::string& name = "Copy",
                         const std::string& oemUrl = "https://www.maker.example/") const {
        std::string text = readText(products() / "VJ1618-CMYK.ovprod.xml");
        // Keeps the opening tag and swaps everything up to the closing tag, so
        // "<prod_id>VJ1618-CMYK</prod_id>" with "XP-2" becomes "<prod_id>XP-2</prod_id>"; only the
        // first occurrence of each tag changes.
        auto replace = [&](const std::string& tag, const std::string& value) {
            auto from = text.find("<" + tag + ">"), to = text.find("</" + tag + ">");
            text.replace(from, to - from, "<" + tag + ">" + value);
        };
        replace("prod_id", id);
        replace("printer_name", driver);
        replace("product_name", name);
        replace("oem_url", oemUrl);
        // The new definition sits beside the sample's, and the sample's folder is copied under the
        // new id so the digests written in the definition still match the files they name.
        fs::path file = products() / (id + ".ovprod.xml");
        writeText(file, text);
        fs::copy(products() / "VJ1618-CMYK", products() / id, fs::copy_options::recursive);
        fs::path presets = machine.root() / "ProgramData/Orvane/QMX4/Presets";
        std::string preset = readText(presets / "VJ1618-CMYK/default.ovpreset.xml");
        // 11 is the length of "VJ1618-CMYK"; only its first occurrence in the default preset
        // becomes the new id, and the preset goes into a folder named after the id.
        preset.replace(preset.find("VJ1618-CMYK"), 11, id);
        writeText(presets / id / "default.ovpreset.xml", preset);
        return file;
    }

    static void addPrinter(const std::u16string& name, const std::u16string& driver) {
        // An ASSERT inside a helper only returns from the helper, so a refused printer is reported
        // while the test goes on.
        ASSERT_EQ(qmx::EmbeddedSpoolerAdmin().addPrinter(name, driver, u"USB001"), qmx::SpoolerChange::done);
    }

    TempMachine machine;
    CapturedConsole console;
    qmx::RecordingMessageBoxes boxes;
    qmx::RecordingShell shell;
};

}  // namespace

// Without a products folder the file search fails, loadProductNames returns -1 and prints the
// system error code, while getters at any index answer empty text.
TEST_F(ProductListing, NoProductsGivesMinusOneAndEmptyGetters) {
    ProductList list;
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_EQ(list.getProductName(0), u"");  // before any listing
    EXPECT_EQ(list.loadProductNames(), -1);
    EXPECT_EQ(console.out, "FindFirstFileEx failed (2)\n");
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_EQ(list.getProductName(0) + list.getOEMName(0) + list.getProductID(0) + list.getProductFilePath(0), u"");
}

// Two printers on the sample driver still give one entry, since products are counted, not
// printers; the copy whose driver has no printer is read but not listed.
TEST_F(ProductListing, OnlyProductsWhoseDriverHasAPrinterAreListed) {
    installSample();
    installCopy("XP-2", "Other driver");
    addPrinter(u"Shop floor", sampleDriver);
    addPrinter(u"Second", sampleDriver);

    ProductList list;
    EXPECT_EQ(list.loadProductNames(), 1);
    EXPECT_EQ(list.loadProductNames(), 1);  // a second listing starts afresh
    ASSERT_EQ(list.getCount(), 1);
    EXPECT_EQ(list.getProductID(0), u"VJ1618-CMYK");
    EXPECT_EQ(list.getProductName(0), u"VJ-1618 Wide Format, CMYK inks");
    EXPECT_EQ(list.getOEMName(0), sampleDriver);
    EXPECT_EQ(list.getProductFilePath(0), wide(products() / "VJ1618-CMYK.ovprod.xml"));
    // An index equal to the count and -1 both fall outside the list and give empty text.
    EXPECT_EQ(list.getOEMName(list.getCount()), u"");
    EXPECT_EQ(list.getOEMName(-1), u"");
    EXPECT_TRUE(boxes.shown.empty());  // the other product is left out without a word
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_NE(console.out.find("Found file: XP-2.ovprod.xml\r\n"), std::string::npos);
}

// With a digest, loadProductNames considers only the definition whose file has that MD5, and
// reports why it is not listed.
TEST_F(ProductListing, TheDigestFormTellsWhyAMatchingFileIsLeftOut) {
    installSample();
    fs::path other = installCopy("XP-2", "Other driver", "Copy", "https://www.maker.example/xp-2");
    addPrinter(u"Shop floor", sampleDriver);

    ProductList list;
    // A digest of no installed definition lists nothing and shows nothing.
    EXPECT_EQ(list.loadProductNames(u"00000000000000000000000000000000"), 0);
    EXPECT_TRUE(boxes.shown.empty());

    // The copy matches but no printer uses its driver: one error box, then the copy's oem_url is
    // opened with the shell "open" verb and no parameters or folder.
    EXPECT_EQ(list.loadProductNames(getFileMD5(wide(other))), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"No OEM Printer found.");
    EXPECT_EQ(boxes.shown[0].caption, u"QMX4");
    EXPECT_EQ(boxes.shown[0].flags, qmx::MB_ICONERROR | qmx::MB_OK);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].operation, u"open");
    EXPECT_EQ(shell.requests[0].file, u"https://www.maker.example/xp-2");
    EXPECT_EQ(shell.requests[0].parameters + shell.requests[0].directory, u"");
    EXPECT_EQ(shell.requests[0].showCommand, 5);

    EXPECT_EQ(list.loadProductNames(getFileMD5(wide(products() / "VJ1618-CMYK.ovprod.xml"))), 1);
    EXPECT_EQ(list.getProductID(0), u"VJ1618-CMYK");
}

// The box is still shown, but the address is only written to standard error instead of being
// handed to the shell.
TEST_F(ProductListing, AMakersAddressThatIsNoWebAddressIsNeverOpened) {
    installSample();
    fs::path other = installCopy("XP-2", "Other driver", "Copy", "/usr/bin/xterm");
    ProductList list;
    EXPECT_EQ(list.loadProductNames(getFileMD5(wide(other))), 0);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_NE(console.err.find("/usr/bin/xterm"), std::string::npos);
}

// The copy has the sample driver but no default preset; the preset's missing path is shown, then
// the validation message, and the printer message never comes.
TEST_F(ProductListing, TheDigestFormShowsTheValidationMessage) {
    installSample();
    fs::path other = installCopy("XP-2", qmx::toUtf8(sampleDriver));
    fs::remove(machine.root() / "ProgramData/Orvane/QMX4/Presets/XP-2/default.ovpreset.xml");
    ProductList list;
    EXPECT_EQ(list.loadProductNames(getFileMD5(wide(other))), 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, u"\nDoes not exist: " + Preset::getGlobalFolderPath(u"XP-2") + u"default.ovpreset.xml");
    EXPECT_EQ(boxes.shown[1].text, u"Product does not have a valid preset file.");
    EXPECT_EQ(boxes.shown[1].flags, qmx::MB_ICONERROR | qmx::MB_OK);
}

TEST_F(ProductListing, LongNamesAreCutToTheirField) {
    installSample();
    // A 300-character product name is stored cut to 219 characters.
    installCopy("XP-2", "Driver 2", std::string(300, 'n'));
    addPrinter(u"P", u"Driver 2");
    ProductList list;
    ASSERT_EQ(list.loadProductNames(), 1);
    EXPECT_EQ(list.getProductName(0), std::u16string(219, u'n'));
}

// Each validation result has a fixed text; a value with no text of its own gives the fallback
// message.
TEST_F(ProductListing, ValidationMessages) {
    EXPECT_EQ(std::u16string(ProductList::getValidationMessage(Product::palette_graphic_invalid)),
              u"Product's cosure graphic file failed validation.");
    EXPECT_EQ(std::u16string(ProductList::getValidationMessage(Product::schema_invalid)),
              u"Product failed schema validation.\nPlease update or reinstall the latest version.");
    EXPECT_EQ(std::u16string(ProductList::getValidationMessage(static_cast<Product::product_validation_error>(8))),
              u"Unkown error.");
}

// Printer names and driver names are compared exactly, so a change of case finds nothing.
TEST_F(ProductListing, PrintersAreMatchedByExactNames) {
    addPrinter(u"Shop floor", sampleDriver);
    EXPECT_EQ(ProductList::getPrinterModelName(u"Shop floor"), sampleDriver);
    EXPECT_EQ(ProductList::getPrinterModelName(u"shop floor"), u"");
    EXPECT_EQ(ProductList::getPrinterModelName(u"Elsewhere"), u"");
    EXPECT_TRUE(Product::OEMPrinterExists(sampleDriver));
    EXPECT_FALSE(Product::OEMPrinterExists(u"mutoh VJ-1618 QMX4"));
}

// Three products share the sample driver; both findDriver and productForDriver pick the last one
// listed.
TEST_F(ProductListing, TheLastMatchingProductServesAPrinter) {
    installSample();
    installCopy("AA-1", std::string(sampleDriver.begin(), sampleDriver.end()));
    installCopy("XP-2", std::string(sampleDriver.begin(), sampleDriver.end()));
    addPrinter(u"Shop floor", sampleDriver);

    ProductList list;
    ASSERT_EQ(list.loadProductNames(), 3);
    EXPECT_EQ(list.getProductID(list.findDriver(sampleDriver)), u"XP-2");
    EXPECT_EQ(list.findDriver(u"Other driver"), -1);
    for (Product::Check check : {Product::Check::full, Product::Check::schema}) {
        auto product = ProductList::productForDriver(sampleDriver, check);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->getID(), u"XP-2");
        EXPECT_EQ(product->getDocPath(), wide(products() / "XP-2.ovprod.xml"));
        EXPECT_EQ(ProductList::productForDriver(u"mutoh VJ-1618 QMX4", check), nullptr);
    }

    // A changed profile leaves the product out of the full check, not out of the schema check.
    writeText(products() / "XP-2/ICC/VJ1618_Vinyl_HS.icc", "changed");
    // Cleared so the count below holds only the box from the changed profile's digest mismatch.
    boxes.shown.clear();
    // The full check rejects XP-2 on the changed profile and falls back to the sample, the last
    // product that passes.
    EXPECT_EQ(ProductList::productForDriver(sampleDriver, Product::Check::full)->getID(), u"VJ1618-CMYK");
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(ProductList::productForDriver(sampleDriver, Product::Check::schema)->getID(), u"XP-2");
}

// The copy with no printer and a missing nozzle check file is still checked, once, in the same
// listing that finds the sample.
TEST_F(ProductListing, EachDefinitionIsCheckedOncePerListing) {
    installSample();
    installCopy("XP-2", "Other driver");
    fs::remove(products() / "XP-2/PRNs/nozzle_check.prn");
    addPrinter(u"Shop floor", sampleDriver);

    ProductList list;
    EXPECT_EQ(list.loadProductNames(), 1);
    const std::string vj = "parsing : " + (products() / "VJ1618-CMYK.ovprod.xml").string();
    std::size_t parses = 0;
    for (auto at = console.out.find(vj); at != std::string::npos; at = console.out.find(vj, at + 1)) ++parses;
    EXPECT_EQ(parses, 1u);
    std::size_t hashed = 0;
    for (auto at = console.out.find("\tVJ1618_Photo_HQ.icc\n"); at != std::string::npos;
         at = console.out.find("\tVJ1618_Photo_HQ.icc\n", at + 1))
        ++hashed;
    EXPECT_EQ(hashed, 3u);  // once for each product that names it (the IPP sample shares the profile)
    EXPECT_EQ(boxes.shown.size(), 1u);  // the missing file's mismatch, once

    // Every definition found is kept with its result in the order found; the sample is third and
    // the failing copy fourth.
    ASSERT_EQ(list.getChecked().size(), 4u);
    EXPECT_EQ(list.getChecked()[2].fileName, u"VJ1618-CMYK.ovprod.xml");
    EXPECT_EQ(list.getChecked()[2].result, Product::product_valid);
    EXPECT_EQ(list.getChecked()[3].fileName, u"XP-2.ovprod.xml");
    EXPECT_EQ(list.getChecked()[3].result, Product::nozzle_check_prn_invalid);
}
