/*
 * Checks how Language finds, validates and serves translation tables. It searches a folder for
 * table files, validates them against the ovlang schema, lists each table's id and name, and loads
 * one table by a two-character id for getString. The fixture copies the shipped schema and writes
 * an English and a French table, and each test builds a Language over that folder while message
 * boxes and console output are recorded. A Product passed to the constructor supplies texts that
 * take precedence over the loaded table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/RecordingMessageBoxes.h"
#include "language/Language.h"
#include "platform/ports/MessageBox.h"
#include "product/Product.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

// Builds a complete table document. The body holds the key elements with their texts, and the
// schema decides which keys are allowed.
std::string table(const std::string& langId, const std::string& name, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ov_lang lang_id=\"" + langId + "\" name=\"" + name + "\">" +
           body + "</ov_lang>\n";
}

class LanguageTest : public ::testing::Test {
protected:
    // The schema goes into the same folder as the tables. Every table written here has to pass it,
    // or the whole folder counts as invalid.
    LanguageTest() {
        fs::create_directories(folder);
        fs::copy_file(fs::path(QMX4_DATA_DIR) / "driver" / "ovlang.xsd", folder / "ovlang.xsd");
        writeText(folder / "en.ovlang.xml", table("en-US", "English", "<cyan>Cyan</cyan><task_success>Done.</task_success>"));
        writeText(folder / "fr.ovlang.xml", table("fr", "Français", "<cyan>Cyan FR</cyan><task_success>Fait.</task_success>"));
    }
    // The tests always hand Language the folder as text ending in a separator, here and in the
    // missing-folder test.
    std::u16string folderText() const { return wide(folder) + u"/"; }

    TempMachine machine;
    fs::path folder = machine.root() / "tables";
    // Declaring it is enough for shown to collect the boxes raised during the test.
    qmx::RecordingMessageBoxes boxes;
    CapturedConsole console;
};

TEST_F(LanguageTest, ValidTablesAreCountedAndListedInSearchOrder) {
    Language language(folderText(), nullptr);
    ASSERT_EQ(language.getCount(), 2);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(console.out.find("Found file: en.ovlang.xml\r\nFound file: fr.ovlang.xml\r\n"), std::string::npos);

    // getLangDescs fills getCount entries of a caller-sized array, in the order the files were
    // found.
    std::vector<Language::langdesc> descs(2);
    language.getLangDescs(descs.data());
    EXPECT_EQ(std::u16string(descs[0].langId), u"en");  // "en-US" cut to two characters
    EXPECT_EQ(std::u16string(descs[0].langName), u"English");
    EXPECT_EQ(std::u16string(descs[1].langId), u"fr");
    EXPECT_EQ(std::u16string(descs[1].langName), u"Français");
}

// An id shorter than two characters is kept whole, while names are cut to 15 characters, so this
// twenty-two-character name loses its tail.
TEST_F(LanguageTest, ShortIdsAndLongNamesFitTheirEntries) {
    writeText(folder / "x.ovlang.xml", table("x", "A name of twenty chars", ""));
    Language language(folderText(), nullptr);
    ASSERT_EQ(language.getCount(), 3);
    std::vector<Language::langdesc> descs(3);
    language.getLangDescs(descs.data());
    EXPECT_EQ(std::u16string(descs[2].langId), u"x");
    EXPECT_EQ(std::u16string(descs[2].langName), u"A name of twent");  // 15 characters
}

// One table with a key the schema lacks drops the count to zero for every table and shows a single
// box. getLangDescs then writes nothing, so the '?' placed in the first entry survives, and even
// the valid en and fr tables refuse to load.
TEST_F(LanguageTest, OneInvalidTableDisablesEveryLanguageWithOneBox) {
    writeText(folder / "zz.ovlang.xml", table("zz", "Broken", "<no_such_key>?</no_such_key>"));
    Language language(folderText(), nullptr);
    EXPECT_EQ(language.getCount(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"Failed to validate languages.");
    EXPECT_EQ(boxes.shown[0].caption, u"QMX");
    EXPECT_EQ(boxes.shown[0].flags, qmx::MB_OK);
    EXPECT_EQ(boxes.shown[0].owner, nullptr);

    Language::langdesc untouched{{u'?', 0, 0}, {}};
    language.getLangDescs(&untouched);
    EXPECT_EQ(untouched.langId[0], u'?');
    for (const char16_t* id : {u"en", u"fr", u"zz"}) EXPECT_FALSE(language.setLanguage(id));
    EXPECT_EQ(language.getString(u"cyan"), u"");
}

// A missing folder counts as a failed search: the error code is printed and the same single box is
// shown.
TEST_F(LanguageTest, AFolderWithoutTablesFailsTheSearch) {
    Language language(wide(machine.root() / "nowhere") + u"/", nullptr);
    EXPECT_EQ(language.getCount(), 0);
    EXPECT_NE(console.out.find("FindFirstFileEx failed (2)\n"), std::string::npos);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// Only an id of exactly two characters is looked up. Longer, shorter or empty ids are refused
// before anything is unloaded, so the French table stays active.
TEST_F(LanguageTest, SetLanguageLoadsTwoCharacterIdsOnly) {
    Language language(folderText(), nullptr);
    EXPECT_EQ(language.getString(u"cyan"), u"");  // nothing loaded yet
    ASSERT_TRUE(language.setLanguage(u"fr"));
    EXPECT_EQ(language.getString(u"cyan"), u"Cyan FR");

    for (const char16_t* id : {u"fra", u"f", u""}) EXPECT_FALSE(language.setLanguage(id));
    EXPECT_EQ(language.getString(u"cyan"), u"Cyan FR");  // the loaded table stays

    ASSERT_TRUE(language.setLanguage(u"en"));
    EXPECT_EQ(language.getString(u"cyan"), u"Cyan");
    EXPECT_EQ(language.getString(u"no_such_key"), u"");
}

// Unlike a refused id, a two-character id without a table unloads the current one, so getString
// answers empty afterwards.
TEST_F(LanguageTest, AMissingTableLeavesNoLanguageAndTheProgramGoesOn) {
    Language language(folderText(), nullptr);
    ASSERT_TRUE(language.setLanguage(u"en"));
    EXPECT_FALSE(language.setLanguage(u"de"));
    EXPECT_EQ(language.getString(u"cyan"), u"");
}

// Product texts are looked up first, whether or not a table is loaded. An empty product element
// such as <cyan/> does not count, so the table's text shows through, and a key found in neither
// gives an empty string.
TEST_F(LanguageTest, TheProductsOwnNonEmptyTextComesFirst) {
    fs::path productFile = machine.root() / "P1.ovprod.xml";
    writeText(productFile,
              "<ov_prod><prod_id>P1</prod_id><ov_lang><task_success>Product done.</task_success><cyan/></ov_lang></ov_prod>");
    Product product;
    ASSERT_TRUE(product.loadDocument(wide(productFile), true));

    Language language(folderText(), &product);
    EXPECT_EQ(language.getString(u"task_success"), u"Product done.");  // even before a table is loaded
    ASSERT_TRUE(language.setLanguage(u"fr"));
    EXPECT_EQ(language.getString(u"task_success"), u"Product done.");
    EXPECT_EQ(language.getString(u"cyan"), u"Cyan FR");  // an empty product text does not hide the table's
    EXPECT_EQ(language.getString(u"refresh"), u"");
}

// The shipped tables: all valid, each with its own id and name and a text for every key of the schema.
TEST(ShippedLanguageTables, HoldEveryKeyInEveryLanguage) {
    TempMachine machine;
    machine.installDriverFiles();
    qmx::RecordingMessageBoxes boxes;
    CapturedConsole console;

    Language language;
    ASSERT_EQ(language.getCount(), 5) << console.err;
    EXPECT_TRUE(boxes.shown.empty());
    std::vector<Language::langdesc> descs(5);
    language.getLangDescs(descs.data());
    const std::vector<std::pair<std::u16string, std::u16string>> expected{
        {u"de", u"Deutsch"}, {u"en", u"English"}, {u"es", u"Español"}, {u"fr", u"Français"}, {u"it", u"Italiano"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::u16string(descs[i].langId), expected[i].first);
        EXPECT_EQ(std::u16string(descs[i].langName), expected[i].second);
    }

    XmlDOMDocument schema(machine.path("Windows/System32/spool/drivers/w32x86/3/ovlang.xsd").c_str());
    std::vector<std::u16string> keys;
    for (int i = 0; i < schema.getElementCount(u"xs:element"); ++i) {
        std::u16string name = schema.getAttributeValue(u"xs:element", i, u"name");
        if (name != u"ov_lang") keys.push_back(name);
    }
    ASSERT_GT(keys.size(), 60u);

    std::vector<std::u16string> english;
    ASSERT_TRUE(language.setLanguage(u"en"));
    for (const auto& key : keys) english.push_back(language.getString(key.c_str()));
    for (const auto& [id, name] : expected) {
        ASSERT_TRUE(language.setLanguage(id));
        std::size_t sameAsEnglish = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::u16string text = language.getString(keys[k].c_str());
            EXPECT_FALSE(text.empty()) << qmx::toUtf8(id) << " " << qmx::toUtf8(keys[k]);
            // English is left out of this count, since it would match itself on every key.
            if (id != u"en" && text == english[k]) ++sameAsEnglish;
        }
        // The ink codes and a few words such as "Magenta" are the same everywhere; the rest is translated.
        EXPECT_LT(sameAsEnglish, 13u) << qmx::toUtf8(id);
    }
}

}  // namespace
