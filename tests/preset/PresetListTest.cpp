/*
 * Checks PresetList, the table of presets for one product. Building a list scans the shared folder
 * first, where default.ovpreset.xml with id 0 takes row 0, and then the user's folder. It keeps
 * only valid presets of the product and records each one's name, id, path and whether it can be
 * edited. ScannedList only opens up loadNames, so a test can run another scan and see its result,
 * which is -1 when a folder is missing.
 */
#include <filesystem>
#include <memory>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "PresetFixture.h"
#include "preset/PresetList.h"
#include "product/Product.h"

namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

// The list with its scan result in reach.
struct ScannedList : PresetList {
    explicit ScannedList(const std::u16string& id) : PresetList(id) {}
    using PresetList::loadNames;
};

class ListTest : public PresetFixture {
protected:
    static fs::path sharedFolder() { return qmx::toUtf8(Preset::getGlobalFolderPath(u"P1")); }

    // shared and user write a preset of the given id, name and product under fileName into the
    // shared or the user folder of P1.
    void shared(const std::string& fileName, const std::string& id, const std::string& name, const std::string& product = "P1") const {
        writeText(sharedFolder() / fileName, presetXml(id, product, name));
    }
    void user(const std::string& fileName, const std::string& id, const std::string& name, const std::string& product = "P1") const {
        writeText(userFolder() / fileName, presetXml(id, product, name));
    }
};

struct Entry {
    std::u16string name;
    std::uint32_t id;
    bool editable;
    bool operator==(const Entry&) const = default;
};

// Snapshots every row as one vector, so a test can compare order, names, ids and editability in a
// single assertion.
std::vector<Entry> entries(const PresetList& list) {
    std::vector<Entry> v;
    for (int i = 0; i < list.getCount(); ++i) v.push_back({list.getName(i), list.getID(i), list.isEditable(i)});
    return v;
}

TEST_F(ListTest, DefaultFirstThenSharedThenUserPresets) {
    shared("default.ovpreset.xml", "0", "Default");
    shared("b.ovpreset.xml", "5", "Banners");
    shared("a.ovpreset.xml", "6", "Art");
    // Valid preset text, but the file name lacks the .ovpreset.xml ending, so it is never listed.
    shared("notes.txt", "8", "Not a preset file name");
    user("mine.ovpreset.xml", "9", "Mine");
    ScannedList list(u"P1");
    // Shared rows are not editable and user rows are; a.ovpreset.xml is written after
    // b.ovpreset.xml, yet Art is listed before Banners.
    EXPECT_EQ(entries(list), (std::vector<Entry>{{u"Default", 0, false}, {u"Art", 6, false}, {u"Banners", 5, false}, {u"Mine", 9, true}}));
    EXPECT_EQ(list.getFilePath(0), wide(sharedFolder() / "default.ovpreset.xml"));
    EXPECT_EQ(list.getFilePath(3), wide(userFolder() / "mine.ovpreset.xml"));
    EXPECT_NE(console.out.find("Found file: a.ovpreset.xml\r\n"), std::string::npos);
    EXPECT_EQ(list.loadNames(), 4);
    // loadNames clears the table before it scans again, so the count stays 4 instead of doubling.
    EXPECT_EQ(list.getCount(), 4);  // a new scan starts afresh
}

TEST_F(ListTest, ReservedIdsOtherProductsAndInvalidFilesAreSkippedButDuplicateIdsKept) {
    // A default file of another product gives no default row, so the list starts straight with the
    // shared presets.
    shared("default.ovpreset.xml", "0", "Default", "P1-other");  // not this product's: no default entry
    shared("max.ovpreset.xml", "4294967295", "Reserved");
    shared("s.ovpreset.xml", "5", "Shared five");
    writeText(sharedFolder() / "broken.ovpreset.xml", "<ov_preset><preset_id>1</preset_id>");
    // Id 0 in an ordinary file and id 4294967295 are both left out, while the two files with id 5
    // are both kept.
    user("copy-of-default.ovpreset.xml", "0", "Kept id 0");
    user("other.ovpreset.xml", "12", "Other product", "P2");
    user("u.ovpreset.xml", "5", "User five");
    PresetList list(u"P1");
    EXPECT_EQ(entries(list), (std::vector<Entry>{{u"Shared five", 5, false}, {u"User five", 5, true}}));
}

TEST_F(ListTest, MissingFoldersEndTheScanWithTheEntriesFoundSoFar) {
    {
        ScannedList none(u"P1");
        EXPECT_EQ(none.getCount(), 0);
        // With no folders at all the scan finds nothing and answers -1.
        EXPECT_EQ(none.loadNames(), -1);
    }
    shared("default.ovpreset.xml", "0", "Default");
    shared("s.ovpreset.xml", "5", "Shared");
    console.out.clear();
    ScannedList list(u"P1");
    EXPECT_EQ(list.getCount(), 2);
    // The shared rows stay even though the missing user folder makes the scan answer -1.
    EXPECT_EQ(list.loadNames(), -1);
    EXPECT_NE(console.out.find("FindFirstFileEx failed (2)\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(userFolder()));  // the scan creates nothing
}

TEST_F(ListTest, AnIdThatIsNoPlainNameListsNothingFromTheCurrentFolder) {
    fs::path here = fs::current_path();
    fs::create_directories(machine.root() / "cwd");
    writeText(machine.root() / "cwd" / "default.ovpreset.xml", presetXml("0", "../P1", "Stray"));
    writeText(machine.root() / "cwd" / "stray.ovpreset.xml", presetXml("7", "../P1", "Stray"));
    fs::current_path(machine.root() / "cwd");
    // With .. in the id nothing is found, not even the files in the current folder that name ../P1
    // as their product.
    ScannedList list(u"../P1");
    EXPECT_EQ(list.loadNames(), -1);
    fs::current_path(here);
    EXPECT_EQ(list.getCount(), 0);
}

TEST_F(ListTest, IndexesOutsideTheListAnswerEmptyValues) {
    shared("default.ovpreset.xml", "0", "Default");
    PresetList list(u"P1");
    ASSERT_EQ(list.getCount(), 1);
    for (int i : {-1, 1, 2000}) {
        EXPECT_EQ(list.getName(i), u"");
        EXPECT_EQ(list.getID(i), 0u);
        EXPECT_EQ(list.getFilePath(i), u"");
        EXPECT_FALSE(list.isEditable(i));
    }
}

// A long name is listed cut to 31 characters; a file whose path does not fit is left out.
TEST_F(ListTest, LongNamesAreCutAndOverlongPathsLeftOut) {
    shared("default.ovpreset.xml", "0", "Default");
    user("long-name.ovpreset.xml", "3", "A name of forty characters, all in all.");
    // This file's path is one character longer than the next file's; only the shorter one is
    // listed, and its stored path is 259 characters long.
    std::string longFile = std::string(260 - wide(userFolder()).size() - 13, 'x') + ".ovpreset.xml";  // one too many
    user(longFile, "4", "Far away");
    user(longFile.substr(1), "5", "Just fits");
    PresetList list(u"P1");
    EXPECT_EQ(entries(list), (std::vector<Entry>{{u"Default", 0, false}, {u"A name of forty characters, all", 3, true}, {u"Just fits", 5, true}}));
    EXPECT_EQ(list.getFilePath(2).size(), 259u);
}

TEST_F(ListTest, TheTableHoldsAtMost2000Entries) {
    shared("default.ovpreset.xml", "0", "Default");
    // Ids 1 to 2000 go into files u10001 to u12000, whose five digits keep text order the same as
    // number order.
    for (int i = 1; i <= PresetList::maxEntries; ++i) user("u" + std::to_string(10000 + i) + ".ovpreset.xml", std::to_string(i), "U");
    ScannedList list(u"P1");
    EXPECT_EQ(list.getCount(), 2000);
    // The default takes row 0, so 1999 user presets fit and row 1999 holds id 1999; the file with
    // id 2000 is dropped.
    EXPECT_EQ(list.getID(1999), 1999u);  // the last file that fits; the 2000th user preset is left out
}

TEST_F(ListTest, CopiesHaveTheirOwnTable) {
    shared("default.ovpreset.xml", "0", "Default");
    auto original = std::make_unique<PresetList>(u"P1");
    // The copy must still read its own table after the original is destroyed.
    PresetList copy = *original;
    original.reset();
    EXPECT_EQ(copy.getName(0), u"Default");
}

// The presets shipped for the sample product are valid, list with the default first, and ask
// only for settings that one of the product's configurations offers.
TEST_F(ListTest, ShippedSamplePresetsMatchTheSampleProduct) {
    machine.installProducts();
    const std::u16string id = u"VJ1618-CMYK";
    fs::path shared = qmx::toUtf8(Preset::getGlobalFolderPath(id));
    fs::create_directories(shared);
    fs::copy(fs::path(QMX4_DATA_DIR) / "presets/VJ1618-CMYK", shared, fs::copy_options::recursive);
    PresetList list(id);
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list.getID(0), 0u);

    Product product;
    ASSERT_TRUE(product.loadDocument(Product::getExpectedPath(id), true));
    xercesc::DOMNodeList* configurations = product.document->getElementsByTagName(u"configuration");
    for (int i = 0; i < list.getCount(); ++i) {
        Preset p(id);
        ASSERT_TRUE(p.loadFromFile(list.getFilePath(i)));
        SCOPED_TRACE(qmx::toUtf8(p.getName()));
        bool offered = false;
        // offered is set only when a single configuration offers all four values; values spread
        // over different configurations do not count.
        for (XMLSize_t c = 0; c < configurations->getLength(); ++c) {
            auto* configuration = static_cast<xercesc::DOMElement*>(configurations->item(c));
            auto offers = [&](const char16_t* tag, const std::u16string& value) {
                xercesc::DOMNodeList* values = configuration->getElementsByTagName(tag);
                for (XMLSize_t k = 0; k < values->getLength(); ++k)
                    if (values->item(k)->getTextContent() == value) return true;
                return false;
            };
            offered = offered || (offers(u"color_mode", p.getColorMode()) && offers(u"speed", p.getSpeed()) &&
                                  offers(u"substrate", p.getSubstrate()) && offers(u"paper_type", p.getPaperType()));
        }
        EXPECT_TRUE(offered);
    }
}

}  // namespace
