// Integrity validation of products: schema, MD5 digests of the files they name, default preset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/ports/MessageBox.h"
#include "preset/Preset.h"
#include "product/FileDigest.h"
#include "product/Product.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

class ProductValidation : public ::testing::Test {
protected:
    // Every test starts from the installed, valid sample and breaks one thing in it.
    ProductValidation() {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
    }

    fs::path definition() const { return machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml"; }
    fs::path productFile(const std::string& relative) const {
        return machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK" / relative;
    }
    // Validation is static and takes the definition's path; the result names the first stage that
    // failed, or product_valid.
    Product::product_validation_error validate() const { return Product::validate(wide(definition())); }

    // The digest written in the definition for a file, as md5sum would print it.
    std::string writtenDigest(const std::string& relative) const { return qmx::toUtf8(getFileMD5(wide(productFile(relative)))); }

    // Replaces the first occurrence only; if from is absent the failure is recorded and the
    // definition is left unchanged.
    void editDefinition(const std::string& from, const std::string& to) const {
        std::string text = readText(definition());
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeText(definition(), text.replace(at, from.size(), to));
    }

    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // Searching again from at + 1 also counts overlapping occurrences.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    TempMachine machine;
    CapturedConsole console;
    qmx::RecordingMessageBoxes boxes;
};

}  // namespace

TEST_F(ProductValidation, TheShippedSampleIsValid) {
    // The console is printed only when the sample fails, to show which stage broke.
    EXPECT_EQ(validate(), Product::product_valid) << console.out << console.err;
    EXPECT_TRUE(boxes.shown.empty());
    // Three colour profiles, three driver settings files, the nozzle check file and three images.
    EXPECT_EQ(count(console.out, "\nMD5 matching: \n\t"), 10u);
    // Each hashed file prints its name and then the digest found, which here equals the one
    // written in the definition.
    EXPECT_NE(console.out.find("\nMD5 matching: \n\tVJ1618_Photo_HQ.icc\n\t" + writtenDigest("ICC/VJ1618_Photo_HQ.icc")),
              std::string::npos);
}

TEST_F(ProductValidation, SchemaFailureReturnsZeroWithoutBoxOrDigest) {
    // Without prod_id the definition fails the schema, and validation stops before any file is
    // hashed.
    editDefinition("<prod_id>VJ1618-CMYK</prod_id>", "");
    EXPECT_EQ(validate(), Product::schema_invalid);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(console.out.find("MD5"), std::string::npos);
}

// The first profile matches and the second does not, so the stage stops there: two hashes printed,
// no driver settings file reached.
TEST_F(ProductValidation, AChangedSecondProfileStopsTheDigestStage) {
    std::string expected = writtenDigest("ICC/VJ1618_Vinyl_HS.icc");
    writeText(productFile("ICC/VJ1618_Vinyl_HS.icc"), "changed");
    EXPECT_EQ(validate(), Product::icc_invalid);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, u"QMX4");
    // A plain OK box with no owner, unlike the error boxes of the listing.
    EXPECT_EQ(boxes.shown[0].flags, qmx::MB_OK);
    EXPECT_EQ(boxes.shown[0].owner, nullptr);
    EXPECT_EQ(qmx::toUtf8(boxes.shown[0].text), "MD5 mismatch: VJ1618_Vinyl_HS.icc\nSeen: " +
                                                    qmx::toUtf8(getFileMD5(wide(productFile("ICC/VJ1618_Vinyl_HS.icc")))) +
                                                    "\nExpected: " + expected);
    EXPECT_EQ(count(console.out, "MD5 matching"), 2u);
    EXPECT_EQ(console.out.find(".dm"), std::string::npos);  // no driver settings file was hashed
}

// Written digests are compared with their exact case, so upper-case hex fails the brand graphic.
TEST_F(ProductValidation, AnUpperCaseDigestNeverMatches) {
    std::string digest = writtenDigest("graphics/brand.bmp");
    std::string upper = digest;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // Guards against a digest with no letters, which upper-casing would leave unchanged.
    ASSERT_NE(upper, digest);
    editDefinition("<md5>" + digest + "</md5>", "<md5>" + upper + "</md5>");
    EXPECT_EQ(validate(), Product::brand_graphic_invalid);
}

TEST_F(ProductValidation, AMissingNozzleCheckFileIsSeenAsNoDigest) {
    std::string expected = writtenDigest("PRNs/nozzle_check.prn");
    fs::remove(productFile("PRNs/nozzle_check.prn"));
    // A missing file gives an empty digest, so the box shows nothing after "Seen:" and the open
    // error is printed with its code.
    EXPECT_EQ(validate(), Product::nozzle_check_prn_invalid);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(qmx::toUtf8(boxes.shown[0].text), "MD5 mismatch: nozzle_check.prn\nSeen: \nExpected: " + expected);
    EXPECT_NE(console.out.find("Error opening file " + productFile("PRNs/nozzle_check.prn").string() + "\nError: 2\n"),
              std::string::npos);
}

TEST_F(ProductValidation, AFifoOrDeviceInAFilesPlaceFailsAtOnce) {
    std::string expected = writtenDigest("PRNs/nozzle_check.prn");
    fs::path file = productFile("PRNs/nozzle_check.prn");
    // Each round puts a non-regular file in the nozzle check file's place and clears boxes and
    // console, so its checks see only that round.
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
        fs::remove(file);
        if (fifo) ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else fs::create_symlink("/dev/zero", file);
        boxes.shown.clear();
        console.out.clear();
        // Neither is waited on nor read to an end that never comes: the stage fails as for a missing file.
        EXPECT_EQ(validate(), Product::nozzle_check_prn_invalid);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(qmx::toUtf8(boxes.shown[0].text), "MD5 mismatch: nozzle_check.prn\nSeen: \nExpected: " + expected);
        // Error 22 here, against 2 for a missing file, tells the two failures apart in the log.
        EXPECT_NE(console.out.find("Error opening file " + file.string() + "\nError: 22\n"), std::string::npos);
    }
}

TEST_F(ProductValidation, EntriesWithoutAFileNameAreNotHashed) {
    // The second sample names no nozzle check files and no palette graphic.
    fs::path other = machine.root() / "ProgramData/Orvane/QMX4/Products/MPW7140-CMYK.ovprod.xml";
    // Entries with no file name are skipped, so only three files are hashed and none is opened.
    EXPECT_EQ(Product::validate(wide(other)), Product::product_valid) << console.out;
    EXPECT_EQ(console.out.find("MD5 matching: \n\t\n"), std::string::npos);
    EXPECT_EQ(console.out.find("Error opening file"), std::string::npos);
    EXPECT_EQ(count(console.out, "MD5 matching"), 3u);

    // A digest without a file name still fails: there is no file that could have it.
    editDefinition("<palette_graphic><filename>palette.bmp</filename>", "<palette_graphic><filename></filename>");
    EXPECT_EQ(validate(), Product::palette_graphic_invalid);
    EXPECT_EQ(console.out.find("Error opening file"), std::string::npos);
}

TEST_F(ProductValidation, AnEntryWithoutFileOrDigestPasses) {
    // The whole palette entry goes, file name and digest together.
    editDefinition("<palette_graphic><filename>palette.bmp</filename><md5>" + writtenDigest("graphics/palette.bmp") +
                       "</md5></palette_graphic>",
                   "");
    EXPECT_EQ(validate(), Product::product_valid);
}

TEST_F(ProductValidation, AMissingDefaultPresetIsNamedInFull) {
    std::u16string preset = Preset::getGlobalFolderPath(u"VJ1618-CMYK") + u"default.ovpreset.xml";
    fs::remove(qmx::toUtf8(preset));
    EXPECT_EQ(validate(), Product::preset_invalid);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The box names the missing preset by its full path after a leading newline.
    EXPECT_EQ(boxes.shown[0].text, u"\nDoes not exist: " + preset);
    EXPECT_EQ(boxes.shown[0].caption, u"QMX4");
}

TEST_F(ProductValidation, ValidatedLoadsReplaceTheDocumentOnlyForAValidProduct) {
    Product p(wide(definition()));
    EXPECT_EQ(p.getID(), u"VJ1618-CMYK");
    EXPECT_EQ(p.getNozzleCheckPRN(), wide(productFile("PRNs/nozzle_check.prn")));

    fs::path other = machine.root() / "ProgramData/Orvane/QMX4/Products/Other.ovprod.xml";
    writeText(other, "<ov_prod/>");
    // With false the new file must validate; this one fails, so the path changes while the
    // document does not.
    EXPECT_FALSE(p.loadDocument(wide(other), false));
    EXPECT_EQ(p.getDocPath(), wide(other));  // names the new file ...
    EXPECT_EQ(p.getID(), u"VJ1618-CMYK");    // ... while the old document stays

    Product byId;
    EXPECT_TRUE(byId.loadDocFromExpectedLocation(u"VJ1618-CMYK", false));
    // A product id that climbs out of the products folder is not loaded.
    EXPECT_FALSE(byId.loadDocFromExpectedLocation(u"../VJ1618-CMYK", false));
    // Constructed from a failing definition, a product keeps no document at all.
    Product empty(wide(other));
    EXPECT_EQ(empty.document, nullptr);
    EXPECT_EQ(empty.getID(), u"");
}

// Digests are lower-case hex, and anything that is not a readable regular file gives empty text.
TEST_F(ProductValidation, FileDigestsAreLowerCaseMD5) {
    fs::path file = machine.root() / "data.bin";
    writeText(file, "");
    EXPECT_EQ(getFileMD5(wide(file)), u"d41d8cd98f00b204e9800998ecf8427e");
    writeText(file, std::string(1000000, 'a'));  // many 1024-byte blocks and a short last one
    EXPECT_EQ(getFileMD5(wide(file)), u"7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(getFileMD5(wide(machine.root())), u"");  // a folder has no digest
    EXPECT_EQ(getFileMD5(wide(machine.root() / "missing")), u"");
}
