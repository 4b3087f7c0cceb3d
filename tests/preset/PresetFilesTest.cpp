/*
 * Checks how a Preset reads and writes its XML file. A load validates against the installed schema
 * and against the preset's own product, and a failed load drops any earlier document. save()
 * writes into the user's folder for the product, named after the preset, or after the id when the
 * name's file is taken or the name is not a plain file name, and then after the next free id. No
 * existing file is ever replaced.
 */
#include <filesystem>
#include <vector>

#include "PresetFixture.h"
#include "platform/testing/FixedClock.h"

namespace fs = std::filesystem;

namespace {

using FilesTest = PresetFixture;

TEST_F(FilesTest, ALoadAcceptsOnlyValidPresetsOfExactlyItsProduct) {
    std::u16string mugs = file("mugs.ovpreset.xml", presetXml("7", "P1", "Mugs"));
    // Three presets that differ only in the product they expect; "p1" shows that the product id in
    // the file must match in letter case too.
    Preset p1(u"P1"), p2(u"P2"), lower(u"p1");
    EXPECT_TRUE(p1.loadFromFile(mugs));
    EXPECT_EQ(p1.getName(), u"Mugs");
    // A load for the wrong product fails and leaves no document, so every accessor then answers
    // its empty value.
    EXPECT_FALSE(p2.loadFromFile(mugs));
    EXPECT_EQ(p2.document, nullptr);
    EXPECT_FALSE(lower.loadFromFile(mugs));
    EXPECT_EQ(lower.document, nullptr);

    // Matching product, broken schema: a colour channel beyond a byte, an unknown element, a
    // setting twice, a missing name.
    for (const std::string& bad : {presetXml("7", "P1", "x", "<palette>" + swatchXml("s", 300, 0, 0) + "</palette>"),
                                   presetXml("7", "P1", "x", "<colour>1</colour>"),
                                   presetXml("7", "P1", "x", "<mirror>true</mirror><mirror>true</mirror>"),
                                   std::string("<ov_preset><preset_id>1</preset_id><prod_id>P1</prod_id></ov_preset>"),
                                   std::string("<ov_preset><preset_id>1</preset_id>")}) {
        SCOPED_TRACE(bad);
        // The same p1 is reused on every pass, so each failed load must also drop the document the
        // previous load left.
        EXPECT_FALSE(p1.loadFromFile(file("bad.ovpreset.xml", bad)));
        EXPECT_EQ(p1.document, nullptr);
    }
    // A file that is not there fails, and so does a schema path, given as the second argument,
    // that is not there.
    EXPECT_FALSE(p1.loadFromFile(machine.path("missing.ovpreset.xml")));
    EXPECT_FALSE(p1.loadFromFile(mugs, machine.path("no-such.xsd")));
}

TEST_F(FilesTest, AFileLoadsForTheProductItNames) {
    auto mugs = Preset::loadAnyFromFile(file("mugs.ovpreset.xml", presetXml("7", "P2", "Mugs")));
    ASSERT_NE(mugs, nullptr);
    EXPECT_EQ(mugs->getProductID(), u"P2");
    EXPECT_EQ(mugs->getName(), u"Mugs");
    // loadAnyFromFile takes the product from the file itself, yet still validates: a schema error
    // or an empty prod_id both answer null.
    EXPECT_EQ(Preset::loadAnyFromFile(file("bad.ovpreset.xml", presetXml("7", "P2", "x", "<colour>1</colour>"))), nullptr);
    EXPECT_EQ(Preset::loadAnyFromFile(file("none.ovpreset.xml", presetXml("7", "", "x"))), nullptr);
    EXPECT_EQ(Preset::loadAnyFromFile(machine.path("missing.ovpreset.xml")), nullptr);
}

TEST_F(FilesTest, AFailedLoadAfterAGoodOneLeavesNoDocument) {
    Preset p(u"P1");
    // This load has a swatch and the next one has none, so a swatch count of 0 afterwards shows
    // that a load replaces the whole document rather than merging into it.
    ASSERT_TRUE(p.loadFromFile(file("a.ovpreset.xml", presetXml("11", "P1", "A", "<palette>" + swatchXml("s", 1, 2, 3) + "</palette>"))));
    ASSERT_TRUE(p.loadFromFile(file("b.ovpreset.xml", presetXml("12", "P1", "B"))));
    EXPECT_EQ(p.getID(), 12u);
    EXPECT_EQ(p.getSwatchCount(), 0);
    // A file for P2 fails, and id 0 with an empty name show that the good document from b was
    // dropped as well.
    EXPECT_FALSE(p.loadFromFile(file("c.ovpreset.xml", presetXml("13", "P2", "C"))));
    EXPECT_EQ(p.getID(), 0u);
    EXPECT_EQ(p.getName(), u"");
    EXPECT_FALSE(p.loadFromMemory(u"<ov_preset>"));
    EXPECT_EQ(p.document, nullptr);
}

TEST_F(FilesTest, LoadFromMemoryGivesTheSameDocumentAsLoadFromFile) {
    // Grüße holds non-ASCII letters, so equal results show that the file is read as UTF-8, the
    // same decoding qmx::fromUtf8 gives the memory text.
    std::string text = presetXml("42", "P1", "Grüße", "  <dest>bmp_file</dest>\n  <palette>" + swatchXml("Rot", 200, 0, 0) + "</palette>\n");
    Preset fromFile(u"P1"), fromMemory(u"P1"), other(u"P2");
    ASSERT_TRUE(fromFile.loadFromFile(file("m.ovpreset.xml", text)));
    ASSERT_TRUE(fromMemory.loadFromMemory(qmx::fromUtf8(text)));
    EXPECT_EQ(fromMemory.Serialize(), fromFile.Serialize());
    EXPECT_EQ(fromMemory.getName(), u"Grüße");
    EXPECT_FALSE(other.loadFromMemory(qmx::fromUtf8(text)));
    EXPECT_TRUE(Preset::validateFromMemory(qmx::fromUtf8(text), u"P1"));
    EXPECT_FALSE(Preset::validateFromMemory(qmx::fromUtf8(text), u"P2"));
}

TEST_F(FilesTest, SaveWritesIntoTheUsersFolderCreatingItAndReadsBackTheSame) {
    Preset p(u"P1");
    load(p, "");
    p.addSwatch(u"Teal", 0x808000, 0x7F8000, true);
    p.setMirror(true);
    ASSERT_FALSE(fs::exists(userFolder()));
    ASSERT_TRUE(p.save());
    fs::path saved = userFolder() / "Mugs.ovpreset.xml";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(readText(saved).find("\r"), std::string::npos);  // one kind of line end throughout

    Preset again(u"P1");
    ASSERT_TRUE(again.loadFromFile(wide(saved)));
    EXPECT_EQ(again.getSwatchName(0), u"Teal");
    EXPECT_TRUE(again.isMirror());

    // A new preset never replaces a file: the name's file is taken, so the id's is written.
    const std::string first = readText(saved);
    p.setMirror(false);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(readText(saved), first);
    // The id's file carries the second save's mirror setting, while the name's file kept the
    // first.
    ASSERT_TRUE(again.loadFromFile(wide(userFolder() / "7.ovpreset.xml")));
    EXPECT_FALSE(again.isMirror());
}

// Copies made in the same second get ids of their own, and none replaces another's file.
TEST_F(FilesTest, NewPresetsOfTheSameSecondTakeTheNextFreeIdAndNeverReplaceAFile) {
    // Every setNewID in this test reads this fixed time, so all three copies first ask for id
    // 1700000000.
    qmx::FixedClock clock(1700000000);
    std::vector<std::uint32_t> ids;
    for (int copy = 0; copy < 3; ++copy) {
        Preset p(u"P1");
        load(p, "");
        p.setName(u"a/b");  // no plain file name: saved as ID.ovpreset.xml
        p.setNewID();
        // save() moves the id on while its file exists: the first copy keeps 1700000000, the
        // second gets 1700000001 and the third 1700000002, and getID reports the moved id.
        ASSERT_TRUE(p.save());
        ids.push_back(p.getID());
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1700000000, 1700000001, 1700000002}));
    for (std::uint32_t id : ids) EXPECT_TRUE(fs::exists(userFolder() / (std::to_string(id) + ".ovpreset.xml")));

    // A file the list does not know (not a valid preset) still keeps its name: the next id is taken.
    writeText(userFolder() / "1700000003.ovpreset.xml", "not a preset");
    Preset p(u"P1");
    load(p, "");
    p.setName(u"a/b");
    p.setID(1700000003);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(p.getID(), 1700000004u);
    EXPECT_EQ(readText(userFolder() / "1700000003.ovpreset.xml"), "not a preset");
}

// A name that is not a plain file name never picks the folder: the file is named after the id.
TEST_F(FilesTest, SaveFallsBackToTheIdForNamesThatAreNotPlainFileNames) {
    for (const char16_t* name : {u"Mugs?", u"../x", u"..", u".", u"a/b", u"a\\b", u"c:x", u"<x>", u"a|b", u"a*",
                                 u"say \"hi\"", u"tab\there", u"", u".hidden"}) {
        SCOPED_TRACE(qmx::toUtf8(name));
        // Cleared on every pass, because otherwise 7.ovpreset.xml from the pass before would be
        // taken and save() would move on to the next id, as the test above shows.
        fs::remove_all(machine.root() / "Users");
        Preset p(u"P1");
        load(p, "");
        p.setName(name);
        ASSERT_TRUE(p.save());
        std::vector<std::string> files;
        // Every regular file below Users is collected, so a file written anywhere else under
        // Users, or under a name built from the preset's name, would show up here.
        for (const auto& e : fs::recursive_directory_iterator(machine.root() / "Users"))
            if (e.is_regular_file()) files.push_back(fs::relative(e.path(), machine.root()).string());
        EXPECT_EQ(files, std::vector<std::string>{fs::relative(userFolder() / "7.ovpreset.xml", machine.root()).string()});
    }
}

TEST_F(FilesTest, SaveToAPathThatCannotBeCreatedFails) {
    Preset p(u"P1");
    load(p, "");
    // save() with an explicit path does not create missing folders, unlike save() without one,
    // which created the user folder in the test above.
    EXPECT_FALSE(p.save(machine.path("no/such/folder/x.ovpreset.xml")));
    EXPECT_TRUE(p.save(machine.path("x.ovpreset.xml")));
}

}  // namespace
