#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/ports/Files.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

TEST(Files, KnownFoldersLiveInTheMachine) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    EXPECT_EQ(files.knownFolder(qmx::KnownFolder::programData, false), u"");  // not there yet
    EXPECT_EQ(files.knownFolder(qmx::KnownFolder::programData, true), m.path("ProgramData"));
    EXPECT_TRUE(fs::is_directory(m.root() / "ProgramData"));
    EXPECT_EQ(files.systemDirectory(), m.path("Windows/System32"));
    EXPECT_EQ(files.tempDirectory(), m.path("Windows/Temp") + u"/");
    EXPECT_EQ(files.scratchDirectory(), m.path("temp") + u"/");
}

TEST(Files, FindsMatchingFilesInNameOrder) {
    TempMachine m;
    for (const char* name : {"b.ovprod.xml", "a.ovprod.xml", "c.ovprod.xml.bak", "notes.txt"})
        writeText(m.root() / "p" / name, "x");
    fs::create_directories(m.root() / "p" / "d.ovprod.xml");  // folders are not files
    auto found = qmx::FilesPort::current().findFiles(m.path("p") + u"/*.ovprod.xml");
    EXPECT_EQ(found.error, 0);
    EXPECT_EQ(found.names, (std::vector<std::u16string>{u"a.ovprod.xml", u"b.ovprod.xml"}));

    EXPECT_EQ(qmx::FilesPort::current().findFiles(m.path("p") + u"/*.ovlang.xml").error, ENOENT);
    EXPECT_NE(qmx::FilesPort::current().findFiles(m.path("missing") + u"/*").error, 0);
}

TEST(Files, AtomicWriteReplacesWholeFileAndKeepsItsMode) {
    TempMachine m;
    fs::path target = m.root() / "settings.xml";
    auto& files = qmx::FilesPort::current();
    ASSERT_TRUE(files.writeFileAtomic(wide(target), "first"));
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(files.writeFileAtomic(wide(target), "second version"));
    EXPECT_EQ(readText(target), "second version");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m.root()), fs::directory_iterator()), 1);

    EXPECT_FALSE(files.writeFileAtomic(m.path("no/such/folder/x.xml"), "x"));
    EXPECT_FALSE(files.writeFileAtomic(wide(m.root()), "x"));  // a folder is not replaced
}

TEST(Files, TemporaryFilesHaveNamesOfTheirOwn) {
    TempMachine machine;
    qmx::Files& files = qmx::FilesPort::current();
    const std::u16string folder = files.tempDirectory();
    std::u16string a = files.createTempFile(folder, u"PrStatus");
    std::u16string b = files.createTempFile(folder, u"PrStatus");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.substr(0, folder.size() + 3), folder + u"PrS");
    EXPECT_EQ(a.substr(a.size() - 4), u".tmp");
    EXPECT_TRUE(files.fileExists(a));
    EXPECT_TRUE(files.deleteFile(a));
    EXPECT_FALSE(files.fileExists(a));
    EXPECT_FALSE(files.deleteFile(a));
    EXPECT_TRUE(files.createTempFile(machine.path("missing/"), u"PrS").empty());
}
