// The qmx4 commands for languages, settings, texts and the registry, run as a user runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempMachine.h"

namespace {

struct Result {
    int status;
    std::string out;
};

class SettingsCommandsTest : public ::testing::Test {
protected:
    SettingsCommandsTest() {
        ::setenv("QMX4_MACHINE", machine.root().c_str(), 1);
        machine.installDriverFiles();
        machine.installProducts();
    }
    ~SettingsCommandsTest() override { ::unsetenv("QMX4_MACHINE"); }

    // Runs qmx4 with the arguments (already quoted for the shell); standard output and error together.
    Result qmx4(const std::string& args) {
        std::string command = std::string(QMX4_BIN_DIR) + "/qmx4 " + args + " 2>&1";
        Result r{-1, {}};
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.out.append(buffer, n);
            int status = ::pclose(p);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return r;
    }

    TempMachine machine;
    std::filesystem::path settingsFile = machine.root() / "ProgramData/Orvane/QMX4/ovsettings.xml";
};

TEST_F(SettingsCommandsTest, SettingsAreShownChangedAndChecked) {
    Result shown = qmx4("settings");
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("Language               en"), std::string::npos) << shown.out;
    EXPECT_FALSE(std::filesystem::exists(settingsFile));  // showing writes nothing

    Result changed = qmx4("settings --language de --tooltips off --advanced-options off");
    EXPECT_EQ(changed.status, 0) << changed.out;
    std::string text = readText(settingsFile);
    EXPECT_NE(text.find("<language>de</language>"), std::string::npos) << text;
    EXPECT_NE(text.find("<tooltips>false</tooltips>"), std::string::npos);
    EXPECT_NE(text.find("<advanced_options>false</advanced_options>"), std::string::npos);

    EXPECT_EQ(qmx4("settings --language xx").status, 1);  // no such table
    EXPECT_EQ(qmx4("settings --tooltips maybe").status, 2);
    EXPECT_EQ(qmx4("settings --language").status, 2);
    EXPECT_EQ(readText(settingsFile), text);
}

TEST_F(SettingsCommandsTest, TheInstallerChoiceInTheRegistryGivesTheLanguage) {
    EXPECT_EQ(qmx4("registry set 'HKCU\\SOFTWARE\\ZOVAVeze' 'Installer Language' 1031").status, 0);
    Result value = qmx4("registry get 'HKEY_CURRENT_USER\\software\\zovaveze' 'installer language'");
    EXPECT_EQ(value.status, 0);
    EXPECT_EQ(value.out, "1031\n");
    EXPECT_NE(qmx4("settings").out.find("Language               de"), std::string::npos);

    EXPECT_EQ(qmx4("registry set 'HKLM\\SOFTWARE\\X' N --dword 1033").status, 0);
    EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' N").out, "1033 (dword)\n");
    EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' Missing").status, 1);
    EXPECT_EQ(qmx4("registry get 'SOFTWARE\\X' N").status, 2);
    EXPECT_EQ(qmx4("registry set 'HKLM\\SOFTWARE\\X' N --dword many").status, 2);
}

TEST_F(SettingsCommandsTest, TextsComeFromTheProductFirstThenTheTable) {
    const std::string product = (machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml").string();
    Result r = qmx4("text --language it --product '" + product + "' task_success yellow");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("task_success             VJ-1618 maintenance scheduled.   (the product's own text)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("yellow                   Giallo\n"), std::string::npos);

    EXPECT_EQ(qmx4("text --language xx yellow").status, 1);
    EXPECT_EQ(qmx4("text --product '" + machine.root().string() + "/none.ovprod.xml' yellow").status, 1);
}

}  // namespace
