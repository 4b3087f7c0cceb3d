// Names qmx4 cannot keep or show as they are: characters a preset file cannot store, terminal
// control characters in a printer's name, a product file whose name is no UTF-8.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "preset/Preset.h"
#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// An argument of the given bytes, written with printf's octal escapes (the shell is sh).
std::string bytes(const std::string& escaped) { return "\"$(printf '" + escaped + "')\""; }

class OddNamesTest : public Qmx4Test {
protected:
    bool said(const std::string& text) const { return out.find(text) != std::string::npos; }
};

TEST_F(OddNamesTest, ANameAPresetFileCannotStoreIsRefusedWithTheCharacter) {
    const std::string shared = "'" + qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml'";
    ASSERT_EQ(qmx4("preset-copy " + shared + " Mine"), 0) << out;
    const std::string mine = "'" + qmx::toUtf8(Preset::getUserFolderPath(u"VJ1618-CMYK", false)) + "Mine.ovpreset.xml'";
    const std::string before = readText(fs::path(mine.substr(1, mine.size() - 2)));
    struct Case {
        std::string line, character;
    };
    const Case cases[] = {{"swatch add " + mine + " " + bytes("Bell\\007") + " 1,2,3 4,5,6", "U+0007"},
                          {"swatch rename " + mine + " 0 " + bytes("Esc\\033[31m"), "U+001B"},
                          {"swatch add " + mine + " " + bytes("Not\\357\\277\\277") + " 1,2,3 4,5,6", "U+FFFF"},
                          {"preset-copy " + shared + " " + bytes("No\\357\\277\\276"), "U+FFFE"}};
    for (const Case& c : cases) {
        EXPECT_EQ(qmx4(c.line), 2) << c.line << "\n" << out;
        EXPECT_TRUE(said(c.character)) << c.line << "\n" << out;
        EXPECT_TRUE(said("cannot store")) << out;
    }
    EXPECT_EQ(readText(fs::path(mine.substr(1, mine.size() - 2))), before);
    // Tab, line feed and carriage return are text like any other.
    EXPECT_EQ(qmx4("swatch add " + mine + " " + bytes("Tab\\011bed") + " 1,2,3 4,5,6"), 0) << out;
}

TEST_F(OddNamesTest, ControlCharactersOfAPrinterNameAreShownEscaped) {
    ASSERT_EQ(qmx4("printer add " + bytes("Red\\033[31m\\007") + " 'Mutoh VJ-1618 QMX4' USB001"), 0) << out;
    ASSERT_EQ(qmx4("printer list"), 0) << out;
    EXPECT_TRUE(said("Red\\x1B[31m\\x07\n")) << out;
    EXPECT_FALSE(said("\x1b")) << out;
}

TEST_F(OddNamesTest, AProductFileWhoseNameIsNoUtf8IsSaidToBeUnreadable) {
    const fs::path products = machine.root() / "ProgramData/Orvane/QMX4/Products";
    fs::copy_file(products / "VJ1618-CMYK.ovprod.xml", products / "Caf\xe9.ovprod.xml");
    ASSERT_EQ(qmx4("products"), 0) << out;
    EXPECT_TRUE(said("Caf\\xE9.ovprod.xml")) << out;
    EXPECT_TRUE(said("not UTF-8")) << out;
    EXPECT_FALSE(said("Caf\\xE9.ovprod.xml             Product failed schema validation")) << out;
}

}  // namespace
