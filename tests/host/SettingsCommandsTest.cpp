// The qmx4 commands for languages, settings, texts and the registry, run as a user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace {

class SettingsCommandsTest : public ::testing::Test {
protected:
    SettingsCommandsTest() {
        machine.installDriverFiles();
        machine.installProducts();
    }

    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }

    TempMachine machine;
    std::filesystem::path settingsFile = machine.root() / "ProgramData/Orvane/QMX4/ovsettings.xml";
};

TEST_F(SettingsCommandsTest, SettingsAreShownChangedAndChecked) {
    ProgramResult shown = qmx4({"settings"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.out.find("Language               en"), std::string::npos) << shown.out;
    EXPECT_FALSE(std::filesystem::exists(settingsFile));  // showing writes nothing

    ProgramResult changed = qmx4({"settings", "--language", "de", "--tooltips", "off", "--advanced-options", "off"});
    EXPECT_EQ(changed.exitCode, 0) << changed.err;
    std::string text = readText(settingsFile);
    EXPECT_NE(text.find("<language>de</language>"), std::string::npos) << text;
    EXPECT_NE(text.find("<tooltips>false</tooltips>"), std::string::npos);
    EXPECT_NE(text.find("<advanced_options>false</advanced_options>"), std::string::npos);

    EXPECT_EQ(qmx4({"settings", "--language", "xx"}).exitCode, 1);  // no such table
    EXPECT_EQ(qmx4({"settings", "--tooltips", "maybe"}).exitCode, 2);
    EXPECT_EQ(qmx4({"settings", "--language"}).exitCode, 2);
    EXPECT_EQ(readText(settingsFile), text);
}

TEST_F(SettingsCommandsTest, TheInstallerChoiceInTheRegistryGivesTheLanguage) {
    EXPECT_EQ(qmx4({"registry", "set", "HKCU\\SOFTWARE\\ZOVAVeze", "Installer Language", "1031"}).exitCode, 0);
    ProgramResult value = qmx4({"registry", "get", "HKEY_CURRENT_USER\\software\\zovaveze", "installer language"});
    EXPECT_EQ(value.exitCode, 0);
    EXPECT_EQ(value.out, "1031\n");
    EXPECT_NE(qmx4({"settings"}).out.find("Language               de"), std::string::npos);

    EXPECT_EQ(qmx4({"registry", "set", "HKLM\\SOFTWARE\\X", "N", "--dword", "1033"}).exitCode, 0);
    EXPECT_EQ(qmx4({"registry", "get", "HKLM\\SOFTWARE\\X", "N"}).out, "1033 (dword)\n");
    EXPECT_EQ(qmx4({"registry", "get", "HKLM\\SOFTWARE\\X", "Missing"}).exitCode, 1);
    EXPECT_EQ(qmx4({"registry", "get", "SOFTWARE\\X", "N"}).exitCode, 2);
    EXPECT_EQ(qmx4({"registry", "set", "HKLM\\SOFTWARE\\X", "N", "--dword", "many"}).exitCode, 2);
}

TEST_F(SettingsCommandsTest, TextsComeFromTheProductFirstThenTheTable) {
    const std::string product = (machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml").string();
    ProgramResult r = qmx4({"text", "--language", "it", "--product", product, "task_success", "yellow"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("task_success             VJ-1618 maintenance scheduled.   (the product's own text)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("yellow                   Giallo\n"), std::string::npos);

    EXPECT_EQ(qmx4({"text", "--language", "xx", "yellow"}).exitCode, 1);
    EXPECT_EQ(qmx4({"text", "--product", (machine.root() / "none.ovprod.xml").string(), "yellow"}).exitCode, 1);
}

}  // namespace
