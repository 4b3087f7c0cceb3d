// The qmx4 commands for languages, settings, texts and the registry, run as a user runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempMachine.h"

using namespace qmx::test;

namespace {

// Runs the built qmx4 binary through the shell with QMX4_MACHINE pointing at a temporary machine
// root, standard error merged into the captured output, and checks exit statuses, printed text and
// the files left behind. The fixture installs driver files and products before each test; the last
// test uses no fixture and leaves the machine bare to check the hint about machine init. The tests
// cover showing and changing settings, a broken settings file, registry values and their number
// parsing, texts from a product or a language table, product definitions, UTF-8 arguments, the
// settings file's permissions across users and changes made to it at the same time.
struct Result {
    int status;
    std::string out;
};

class SettingsCommandsTest : public ::testing::Test {
protected:
    // The variable is set, overwriting any earlier value, before any command runs, so every
    // process started through popen finds this root.
    SettingsCommandsTest() {
        ::setenv("QMX4_MACHINE", machine.root().c_str(), 1);
        machine.installDriverFiles();
        machine.installProducts();
    }
    // Removes the variable again so no later test runs against this test's root.
    ~SettingsCommandsTest() override { ::unsetenv("QMX4_MACHINE"); }

    // Runs qmx4 with the arguments (already quoted for the shell); standard output and error together.
    Result qmx4(const std::string& args) { return qmx4Raw(std::string(QMX4_BIN_DIR) + "/qmx4 " + args + " 2>&1"); }

    // Runs a shell command line; its standard output.
    Result qmx4Raw(const std::string& command) {
        // Status stays -1 when popen fails or the shell did not exit normally, for example when a
        // signal ended it.
        Result r{-1, {}};
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            // Reads until fread gives 0 and appends exactly n bytes of each chunk, so output
            // holding NUL bytes is kept whole.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.out.append(buffer, n);
            // pclose waits for the shell and returns its wait status, which WEXITSTATUS turns into
            // the exit code.
            int status = ::pclose(p);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return r;
    }

    TempMachine machine;
    // Declared after machine, so machine is built first and its root is ready when this path is
    // made.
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

    // An unknown language exits 1; a bad or missing option value exits 2.
    EXPECT_EQ(qmx4("settings --language xx").status, 1);  // no such table
    Result maybe = qmx4("settings --tooltips maybe");
    EXPECT_EQ(maybe.status, 2);
    EXPECT_NE(maybe.out.find("--tooltips takes on or off, not \"maybe\""), std::string::npos) << maybe.out;
    EXPECT_EQ(qmx4("settings --language").status, 2);
    // None of the refused changes touched the file: it reads the same as after the successful
    // change.
    EXPECT_EQ(readText(settingsFile), text);
}

// A settings file that is not well-formed is read as the defaults, said once; a change replaces it.
TEST_F(SettingsCommandsTest, ABrokenSettingsFileIsSaidToBeReadAsDefaults) {
    std::filesystem::create_directories(settingsFile.parent_path());
    writeText(settingsFile, "<ovsettings><language>de</language>");
    Result shown = qmx4("settings");
    EXPECT_EQ(shown.status, 0);
    const std::string said = "ovsettings.xml is not well-formed XML: it is read as the defaults";
    const std::size_t at = shown.out.find(said);
    EXPECT_NE(at, std::string::npos) << shown.out;
    // Searching again past the first match checks that the message is printed only once.
    EXPECT_EQ(shown.out.find(said, at + 1), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Language               en"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Analytics              off"), std::string::npos) << shown.out;

    EXPECT_EQ(qmx4("settings --tooltips off").status, 0);
    shown = qmx4("settings");
    // The change wrote a new well-formed file, so the message is gone.
    EXPECT_EQ(shown.out.find("not well-formed"), std::string::npos) << shown.out;
}

TEST_F(SettingsCommandsTest, TheInstallerChoiceInTheRegistryGivesTheLanguage) {
    // HKCU and HKEY_CURRENT_USER name the same hive, and key and value names match in any case;
    // the 1031 stored here makes settings report de.
    EXPECT_EQ(qmx4("registry set 'HKCU\\SOFTWARE\\ZOVAVeze' 'Installer Language' 1031").status, 0);
    Result value = qmx4("registry get 'HKEY_CURRENT_USER\\software\\zovaveze' 'installer language'");
    EXPECT_EQ(value.status, 0);
    EXPECT_EQ(value.out, "1031\n");
    EXPECT_NE(qmx4("settings").out.find("Language               de"), std::string::npos);

    EXPECT_EQ(qmx4("registry set 'HKLM\\SOFTWARE\\X' N --dword 1033").status, 0);
    // A value set with --dword is shown with its type; the one above, set without it, is shown
    // bare.
    EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' N").out, "1033 (dword)\n");
    EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' Missing").status, 1);
    // A key without a hive is refused with 2.
    EXPECT_EQ(qmx4("registry get 'SOFTWARE\\X' N").status, 2);
    EXPECT_EQ(qmx4("registry set 'HKLM\\SOFTWARE\\X' N --dword many").status, 2);
}

TEST_F(SettingsCommandsTest, TextsComeFromTheProductFirstThenTheTable) {
    const std::string product = (machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml").string();
    Result r = qmx4("text --language it --product '" + product + "' task_success yellow");
    EXPECT_EQ(r.status, 0) << r.out;
    // The product's own text for task_success wins over the table, while yellow comes from the it
    // table.
    EXPECT_NE(r.out.find("task_success             VJ-1618 maintenance scheduled.   (the product's own text)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("yellow                   Giallo\n"), std::string::npos);

    // An unknown language or a missing product file exits 1.
    EXPECT_EQ(qmx4("text --language xx yellow").status, 1);
    EXPECT_EQ(qmx4("text --product '" + machine.root().string() + "/none.ovprod.xml' yellow").status, 1);
}

TEST_F(SettingsCommandsTest, ANumberValueMustBeAWholeNumber) {
    // Each is refused with 2: trailing letters, an exponent, a bare or bad hex prefix, a sign,
    // 4294967296 (one more than the largest 32-bit value), a leading space and an empty word.
    for (const char* bad : {"12abc", "1e3", "0x", "0x1g", "-1", "4294967296", "' 7'", "''", "+7"})
        EXPECT_EQ(qmx4(std::string("registry set 'HKLM\\SOFTWARE\\X' N --dword ") + bad).status, 2) << bad;
    // All the refused sets together left no value behind.
    EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' N").status, 1);  // nothing was stored
    // Hex takes either 0x or 0X, so 0x10 gives 16 and 0X1f gives 31; 4294967295 is the largest
    // value that fits.
    for (auto [text, shown] : {std::pair{"0x10", "16 (dword)\n"}, {"0X1f", "31 (dword)\n"}, {"4294967295", "4294967295 (dword)\n"}}) {
        EXPECT_EQ(qmx4(std::string("registry set 'HKLM\\SOFTWARE\\X' N --dword ") + text).status, 0) << text;
        EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' N").out, shown);
    }
}

TEST_F(SettingsCommandsTest, UpdateTimesBeyond32BitsAreShownAsTimes) {
    // 2147483648 is one more than the largest signed 32-bit number, yet it must still be shown as
    // a time.
    writeText(settingsFile, "<ovsettings><last_update_check product_id=\"A\">2147483648</last_update_check>"
                            "<last_update_check product_id=\"B\">soon</last_update_check></ovsettings>");
    Result r = qmx4("settings");
    EXPECT_NE(r.out.find("A  2147483648 (2038-01-19 03:14:08 UTC)"), std::string::npos) << r.out;
    // A value that is no number is shown as written and marked as such.
    EXPECT_NE(r.out.find("B  soon (not a time)"), std::string::npos) << r.out;
}

// The settings file is every user's: read and written by all, run by none, and saved by another user
// even though the folder is not theirs.
TEST_F(SettingsCommandsTest, AnotherUserCanSaveTheSettings) {
    ASSERT_EQ(qmx4("settings --tooltips off").status, 0);
    namespace fs = std::filesystem;
    // Owner, group and others may read and write the file; nobody may run it.
    EXPECT_EQ(fs::status(settingsFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                  fs::perms::others_read | fs::perms::others_write);

    // Acting as another user needs root and runuser; without them the test is skipped rather than
    // failed.
    if (::geteuid() != 0 || std::system("command -v runuser >/dev/null 2>&1 && runuser -u nobody -- true") != 0)
        GTEST_SKIP() << "needs root and runuser to act as another user";
    // The user nobody must be able to run the binary, or the test is skipped.
    if (std::system(("runuser -u nobody -- test -x '" + std::string(QMX4_BIN_DIR) + "/qmx4'").c_str()) != 0)
        GTEST_SKIP() << "the build folder is not open to other users";
    Result r = qmx4("settings --tooltips on");  // as root: the file's lock exists from now on
    ASSERT_EQ(r.status, 0);
    // env sets QMX4_MACHINE for the command run as nobody.
    Result other = qmx4Raw("runuser -u nobody -- env QMX4_MACHINE='" + machine.root().string() + "' '" + QMX4_BIN_DIR +
                           "/qmx4' settings --advanced-options off 2>&1");
    EXPECT_EQ(other.status, 0) << other.out;
    std::string text = readText(settingsFile);
    EXPECT_NE(text.find("<advanced_options>false</advanced_options>"), std::string::npos) << text;
    // Both the change made by nobody and the earlier one made by root are in the file.
    EXPECT_NE(text.find("<tooltips>true</tooltips>"), std::string::npos) << text;
}

// Each change reads, changes and saves the file under its lock: changes made at once are all kept.
TEST_F(SettingsCommandsTest, SettingsChangedAtOnceAreAllKept) {
    const std::string q = std::string(QMX4_BIN_DIR) + "/qmx4 settings ";
    for (int round = 0; round < 5; ++round) {
        // Each round starts without a file, so all three changes must come from this round.
        std::filesystem::remove(settingsFile);
        // The three commands run at once in the background; wait holds the shell, and with it
        // pclose, until all have ended.
        qmx4Raw(q + "--tooltips off >/dev/null & " + q + "--advanced-options off >/dev/null & " + q +
                           "--language de >/dev/null & wait");
        std::string text = readText(settingsFile);
        ASSERT_NE(text.find("<tooltips>false</tooltips>"), std::string::npos) << round << text;
        ASSERT_NE(text.find("<advanced_options>false</advanced_options>"), std::string::npos) << round << text;
        ASSERT_NE(text.find("<language>de</language>"), std::string::npos) << round << text;
    }
}

TEST_F(SettingsCommandsTest, TextRefusesUnknownKeysAndOptionsWithoutValue) {
    Result r = qmx4("text yellow no_such_key");
    // An unknown key exits 1, yet the known key's text is still printed.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("there is no text \"no_such_key\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Yellow"), std::string::npos);  // the known key is still shown
    for (const char* option : {"--language", "--product"}) {
        r = qmx4(std::string("text yellow ") + option);
        // For text, an option without a value exits 1, not 2 as for settings.
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_NE(r.out.find(std::string(option) + " needs a value"), std::string::npos) << r.out;
    }
    r = qmx4("text --product '" + machine.root().string() + "/none.ovprod.xml' yellow");
    EXPECT_NE(r.out.find("none.ovprod.xml: no such file"), std::string::npos) << r.out;
}

TEST_F(SettingsCommandsTest, ArgumentsThatAreNotUtf8AreRefused) {
    // printf turns \351 into a single byte that is not valid UTF-8 alone; counting qmx4 as
    // argument 0, registry is 1, set 2, the key 3, so the value name is argument 4.
    Result r = qmx4("registry set 'HKLM\\SOFTWARE\\X' \"$(printf 'caf\\351')\" 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("argument 4 is not UTF-8 text"), std::string::npos) << r.out;
    // A valid UTF-8 spelling of the name finds nothing, so the refused set stored nothing.
    EXPECT_EQ(qmx4("registry get 'HKLM\\SOFTWARE\\X' \"$(printf 'caf\\357\\277\\275')\"").status, 1);  // nothing stored
}

TEST_F(SettingsCommandsTest, AProductShowsItsBuildAsWrittenAndNamesItsMissingFiles) {
    namespace fs = std::filesystem;
    const fs::path product = machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml";
    Result r = qmx4("product '" + product.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    // The intact product names no missing files.
    EXPECT_EQ(r.out.find("MISSING"), std::string::npos);

    fs::remove(machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK/PRNs/nozzle_check.prn");
    std::string text = readText(product);
    // The same 19-character replacement as in the product tests turns the build into text.
    text.replace(text.find("<build>4127</build>"), 19, "<build>beta 2</build>");
    writeText(product, text);
    r = qmx4("product '" + product.string() + "'");
    EXPECT_EQ(r.status, 1);
    // The build is shown as written, and the missing PRN file is both marked and counted.
    EXPECT_NE(r.out.find("Build                  beta 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nozzle_check.prn  (MISSING)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 file(s) the definition names are missing"), std::string::npos);

    r = qmx4("product '" + machine.root().string() + "/none.ovprod.xml'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("none.ovprod.xml: no such file"), std::string::npos) << r.out;
}

TEST(UnsetMachine, CommandsThatNeedItsDataSayHowToSetItUp) {
    // No fixture here, so the machine root holds neither driver files nor products.
    TempMachine machine;
    ::setenv("QMX4_MACHINE", machine.root().c_str(), 1);
    for (const char* command : {"languages", "presets VJ1618-CMYK", "text yellow", "settings --language de",
                                "preset x.ovpreset.xml", "product x.ovprod.xml"}) {
        std::string line = std::string(QMX4_BIN_DIR) + "/qmx4 " + command + " 2>&1";
        std::string out;
        FILE* p = ::popen(line.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        int status = ::pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 1) << command;
        // Each command exits 1 and points to machine init, without the name of the underlying
        // file-search call.
        EXPECT_NE(out.find("run `qmx4 machine init`"), std::string::npos) << command << ": " << out;
        EXPECT_EQ(out.find("FindFirstFileEx"), std::string::npos) << out;
    }
    ::unsetenv("QMX4_MACHINE");
}

}  // namespace
