/*
 * Checks where files and folders are placed under a TempMachine root, which of these calls create
 * folders, how ids that are not plain names are refused, and how grantEveryoneAccess rewrites a
 * file's POSIX access ACL. The small subclasses only bring protected path helpers within reach of
 * the tests.
 */
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <acl/libacl.h>

#include <filesystem>

#include "paths/Folders.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "settings/GlobalSettings.h"
#include "platform/embedded/Machine.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

namespace {

struct ProductPaths : Product {
    using Product::getSubfolderPath;
};
struct SettingsPaths : GlobalSettings {
    using GlobalSettings::getFilePath;
};
struct PresetPaths : Preset {
    using Preset::getSchemaPath;
};

}  // namespace

TEST(Paths, EveryLocationOfTheMachine) {
    TempMachine m;
    std::u16string driver = m.path("Windows/System32/spool/drivers/w32x86/3/");
    EXPECT_EQ(Product::getFolderPath(), m.path("ProgramData/Orvane/QMX4/Products/"));
    EXPECT_EQ(Product::getExpectedPath(u"P1"), m.path("ProgramData/Orvane/QMX4/Products/P1.ovprod.xml"));
    EXPECT_EQ(Product::getSchemaPath(), driver + u"ovprod.xsd");
    EXPECT_EQ(PresetPaths::getSchemaPath(), driver + u"ovpreset.xsd");
    EXPECT_EQ(Preset::getGlobalFolderPath(u"P1"), m.path("ProgramData/Orvane/QMX4/Presets/P1/"));
    EXPECT_EQ(folders::driver(), driver);
    // None of these makes a folder below the roots.
    EXPECT_FALSE(fs::exists(m.root() / "ProgramData/Orvane"));
}

// The path is cut at its last '/' or '\\', whichever comes later, and the product folder is
// appended with '/'. A path with no separator is kept whole, so "x.ovprod.xml" becomes its own
// prefix.
TEST(Paths, SubfolderSplitsAtTheLastSeparatorOfEitherKind) {
    EXPECT_EQ(ProductPaths::getSubfolderPath(u"C:\\a\\b\\x.ovprod.xml", u"P1"), u"C:\\a\\b/P1/");
    EXPECT_EQ(ProductPaths::getSubfolderPath(u"/a/b/x.ovprod.xml", u"P1"), u"/a/b/P1/");
    EXPECT_EQ(ProductPaths::getSubfolderPath(u"C:/a\\x.ovprod.xml", u"P1"), u"C:/a/P1/");
    EXPECT_EQ(ProductPaths::getSubfolderPath(u"x.ovprod.xml", u"P1"), u"x.ovprod.xml/P1/");
}

// Only the member form called with true creates the folder. The static form called with false just
// computes it.
TEST(Paths, UserPresetFolderIsMadeOnlyOnRequest) {
    TempMachine m;
    fs::path folder = m.root() / "Users" / qmx::Machine::userName() / "Documents/Orvane/QMX4/Presets/P1";
    EXPECT_EQ(Preset::getUserFolderPath(u"P1", false), wide(folder) + u"/");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Preset(u"P1").getUserFolderPath(true), wide(folder) + u"/");
    EXPECT_TRUE(fs::is_directory(folder));
}

// Asking for the settings file path creates both folder levels above the file, but not the file
// itself.
TEST(Paths, SettingsPathMakesItsTwoFolders) {
    TempMachine m;
    EXPECT_EQ(SettingsPaths::getFilePath(), m.path("ProgramData/Orvane/QMX4/ovsettings.xml"));
    EXPECT_TRUE(fs::is_directory(m.root() / "ProgramData/Orvane/QMX4"));
    EXPECT_FALSE(fs::exists(m.root() / "ProgramData/Orvane/QMX4/ovsettings.xml"));
}

TEST(Paths, GrantEveryoneAccessGivesReadAndWriteButNoExecute) {
    TempMachine m;
    CapturedConsole console;
    fs::path file = m.root() / "ovsettings.xml";
    writeText(file, "<ovsettings/>");
    // The starting ACL has a named entry for root, a mask, and an other entry with execute only,
    // so the check can see each of them change.
    acl_t extended = acl_from_text("u::rw-,u:root:r--,g::r--,m::r--,o::--x");
    ASSERT_EQ(acl_set_file(file.c_str(), ACL_TYPE_ACCESS, extended), 0);
    acl_free(extended);

    EXPECT_EQ(grantEveryoneAccess(wide(file)), 0u);
    acl_t after = acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
    char* text = acl_to_any_text(after, nullptr, ',', 0);
    // Group, mask and other become rw-, other loses its execute bit, and the owner and the named
    // root entry keep their permissions.
    EXPECT_STREQ(text, "user::rw-,user:root:r--,group::rw-,mask::rw-,other::rw-");
    acl_free(text);
    acl_free(after);
    EXPECT_EQ(console.out, "");

    // A missing file returns the errno value ENOENT and prints the error, while the successful
    // call printed nothing.
    EXPECT_EQ(grantEveryoneAccess(m.path("missing.xml")), static_cast<std::uint32_t>(ENOENT));
    EXPECT_EQ(console.out, "GetNamedSecurityInfo Error 2\n");
}

TEST(Paths, AnIdThatIsNoPlainNameHasNoFolder) {
    TempMachine m;
    // Empty ids, names starting with a dot, separators of either kind, a drive-like colon and a
    // newline are all refused with an empty path, even when creation is requested.
    for (std::u16string id : {u"", u"..", u"../../tmp/x", u"a/b", u"a\\b", u".hidden", u"c:x", u"a\nb"}) {
        EXPECT_EQ(Preset::getGlobalFolderPath(id), u"") << qmx::toUtf8(id);
        EXPECT_EQ(Preset::getUserFolderPath(id, true), u"") << qmx::toUtf8(id);
        EXPECT_EQ(Product::getExpectedPath(id), u"") << qmx::toUtf8(id);
    }
    EXPECT_FALSE(fs::exists(m.root() / "Users"));  // nothing was made for them
    // Spaces and hyphens still make a plain name.
    EXPECT_NE(Preset::getGlobalFolderPath(u"VJ1618-CMYK v2"), u"");
}
