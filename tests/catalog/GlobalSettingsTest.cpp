/*
 * Exercises the shared settings document on a temporary machine: where it lives, how the language
 * comes from the stored file, the installer's registry value or an English fallback, how switch
 * values and update-check times are read and written, and what happens to broken, overdeep or
 * unwritable files. Each test prepares registry values or the settings file first and then builds
 * a fresh Settings, which has already read the file by the time its constructor returns. Nothing
 * reaches disk until save. The counting registry, recording locale and fixed clock are scoped
 * around the Settings they observe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

#include "platform/testing/FixedClock.h"
#include "platform/embedded/MachineRegistry.h"
#include "platform/ports/Clock.h"
#include "platform/ports/LocaleInfo.h"
#include "platform/ports/Registry.h"
#include "settings/GlobalSettings.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

namespace {

// Opens the protected path for the tests.
class Settings : public GlobalSettings {
public:
    using GlobalSettings::settingsPath;
    // The tag is copied into a std::u16string so it can be compared. It needs a document to exist,
    // which the broken-file test checks before calling it.
    std::u16string rootName() { return document->getDocumentElement()->getTagName(); }
};

// Counts what reaches the registry and answers from the embedded one.
class CountingRegistry : public qmx::MachineRegistry {
public:
    // Every open is counted before it is forwarded to the embedded registry, so a count of zero
    // shows the settings never looked at the registry at all.
    std::int32_t openKey(qmx::RegistryHive hive, qmx::wstring_view path, qmx::RegistryKey& key) override {
        ++calls;
        return MachineRegistry::openKey(hive, path, key);
    }
    int calls = 0;
};

// Records the identifiers asked for and answers "xx" for each.
class RecordingLocale : public qmx::LocaleInfo {
public:
    // Each requested identifier is recorded, and the buffer gets "xx" whatever the identifier. A
    // test can then see the exact identifier derived from the registry text and still have a
    // language it writes its own table for.
    int isoLanguageName(std::uint32_t lcid, char16_t* buffer, int chars) override {
        asked.push_back(lcid);
        qmx::copyToBuffer(buffer, static_cast<std::size_t>(chars), u"xx");
        return 3;
    }
    std::vector<std::uint32_t> asked;
};

class GlobalSettingsTest : public ::testing::Test {
protected:
    // Stores the text as a string value. An ASSERT failure here returns only from this helper, so
    // the calling test keeps running with whatever value the registry already held.
    void installerLanguage(const std::string& text) {
        ASSERT_EQ(qmx::MachineRegistry().setValue(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\ZOVAVeze", u"Installer Language",
                                                  qmx::REG_SZ, qmx::registryStringBytes(qmx::fromUtf8(text))),
                  qmx::ERROR_SUCCESS);
    }
    void settingsFile(const std::string& text) { writeText(file, text); }

    // Declared before file because file's initializer calls machine.root(). Members are built in
    // declaration order, so swapping the two would use an unbuilt machine.
    TempMachine machine;
    fs::path file = machine.root() / "ProgramData/Orvane/QMX4/ovsettings.xml";
    CapturedConsole console;
};

// With neither a file nor a registry value, getLanguage answers "en" and also writes it into the
// document. That is why getValue then finds it and the saved file holds it.
TEST_F(GlobalSettingsTest, WithoutFileAndRegistryTheLanguageIsEnglishAndSaveCreatesTheFile) {
    Settings settings;
    EXPECT_EQ(settings.settingsPath, wide(file));
    EXPECT_EQ(settings.getLanguage(), u"en");
    EXPECT_EQ(settings.getValue(u"language", 0), u"en");
    EXPECT_FALSE(fs::exists(file));  // nothing is written before save

    ASSERT_TRUE(settings.save());
    ASSERT_TRUE(fs::exists(file));
    Settings reread;
    EXPECT_EQ(reread.rootName(), u"ovsettings");
    EXPECT_EQ(reread.getValue(u"language", 0), u"en");
    // Every user of the machine may read and change the shared settings; nobody runs them.
    using fs::perms;
    // Masking with perms::all drops the type and special bits, leaving only read and write for
    // owner, group and others, with no execute bit anywhere.
    EXPECT_EQ(fs::status(file).permissions() & perms::all, perms::owner_read | perms::owner_write | perms::group_read |
                                                              perms::group_write | perms::others_read | perms::others_write);
}

TEST_F(GlobalSettingsTest, TheInstallerChoiceGivesTheLanguage) {
    machine.installDriverFiles();
    struct Case {
        std::string registry;
        std::u16string language;
    };
    // Each case rewrites the same registry value and builds a new Settings, so no language carries
    // over between cases. "1034 (Spanish)" shows that only the leading number is read. The
    // 140-character text takes 280 bytes as UTF-16.
    for (const Case& c : std::vector<Case>{{"1031", u"de"},
                                           {"1033", u"en"},
                                           {"1036", u"fr"},
                                           {"1034 (Spanish)", u"es"},
                                           {"32767", u"en"},                      // no name for 0x7FFF
                                           {"1041", u"en"},                       // "ja": no table
                                           {std::string(140, '1'), u"en"}}) {     // does not fit 260 bytes
        installerLanguage(c.registry);
        Settings settings;
        EXPECT_EQ(settings.getLanguage(), c.language) << c.registry;
    }
}

// The installer may write the choice as a number rather than as text.
TEST_F(GlobalSettingsTest, ANumberValueIsReadAsTheNumberItHolds) {
    // The driver files supply the language tables. Without a table even a valid number falls back
    // to "en", as 1041 does here.
    machine.installDriverFiles();
    for (auto [number, language] : {std::pair{1031u, u"de"}, {1036u, u"fr"}, {1041u, u"en"}}) {
        ASSERT_EQ(qmx::MachineRegistry().setValue(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\ZOVAVeze", u"Installer Language",
                                                  qmx::REG_DWORD, qmx::registryDwordBytes(number)),
                  qmx::ERROR_SUCCESS);
        Settings settings;
        EXPECT_EQ(settings.getLanguage(), std::u16string(language)) << number;
    }
}

// The identifier is the low 16 bits of the leading number with 0x800 set. 1031 is 0x407, giving
// 0xC07, and " 42x" reads 42, which is 0x2A, giving 0x82A. Text with no leading number counts as 0
// here instead of raising, giving 0x800.
TEST_F(GlobalSettingsTest, TheLocaleIdentifierIsTheValueWithBit0x800) {
    struct Case {
        std::string registry;
        std::uint32_t lcid;
    };
    for (const Case& c : std::vector<Case>{{"1031", 0x0C07}, {"1033", 0x0C09}, {"abc", 0x0800}, {"", 0x0800}, {" 42x", 0x082A},
                                           {"66567", 0x0C07}}) {  // 0x10407: the low 16 bits count
        installerLanguage(c.registry);
        writeText(machine.root() / "Windows/System32/spool/drivers/w32x86/3/xx.ovlang.xml", "");  // a table for "xx"
        RecordingLocale locale;
        qmx::ScopedAdapter<qmx::LocaleInfo> scope(locale);
        Settings settings;
        EXPECT_EQ(settings.getLanguage(), u"xx");
        // Exactly one lookup per Settings, so the identifier is derived once per construction.
        ASSERT_EQ(locale.asked.size(), 1u);
        EXPECT_EQ(locale.asked[0], c.lcid) << c.registry;
    }
}

// A language element in the file is taken as it stands, even though the registry holds a different
// choice.
TEST_F(GlobalSettingsTest, AStoredLanguageNeverTouchesTheRegistry) {
    installerLanguage("1031");
    settingsFile("<ovsettings><language>fr</language></ovsettings>");
    CountingRegistry registry;
    qmx::ScopedAdapter<qmx::Registry> scope(registry);
    Settings settings;
    EXPECT_EQ(settings.getLanguage(), u"fr");
    EXPECT_EQ(registry.calls, 0);
}

// tooltips is true only for the exact text "true", while advanced_options is false only for the
// exact text "false", so "True" and "no" split the two. With no element both answer true, and
// getValue then sees "true" stored as the default.
TEST_F(GlobalSettingsTest, SwitchesAnswerFromTheirTextOrStoreTheirDefault) {
    struct Case {
        std::string stored;  // empty: no element
        bool tooltips;
        bool advanced;
    };
    for (const Case& c : std::vector<Case>{{"", true, true}, {"true", true, true}, {"false", false, false},
                                           {"True", false, true}, {"no", false, true}}) {
        settingsFile(c.stored.empty() ? "<ovsettings/>"
                                      : "<ovsettings><tooltips>" + c.stored + "</tooltips><advanced_options>" + c.stored +
                                            "</advanced_options></ovsettings>");
        Settings settings;
        EXPECT_EQ(settings.getTooltips(), c.tooltips) << c.stored;
        EXPECT_EQ(settings.getAdvancedOptions(), c.advanced) << c.stored;
        EXPECT_EQ(settings.getValue(u"tooltips", 0), c.stored.empty() ? u"true" : qmx::fromUtf8(c.stored));
        EXPECT_EQ(settings.getValue(u"advanced_options", 0), c.stored.empty() ? u"true" : qmx::fromUtf8(c.stored));
    }
}

// The file's tooltips sits inside <ui> and is replaced where it stands, leaving one element and
// the <ui> wrapper. The three other values have no element yet and are appended to the root in
// call order, so analytics ends up last.
TEST_F(GlobalSettingsTest, SettersReplaceTheFirstElementAnywhereOrAppendToTheRoot) {
    settingsFile("<settings><ui><tooltips>true</tooltips></ui><last/></settings>");
    Settings settings;
    settings.setTooltips(false);
    settings.setAdvancedOptions(false);
    settings.setLanguage(u"it");
    settings.setAnalytics(true);
    // The test expects isAnalyticsOn to answer false right after setAnalytics(true), and again
    // after rereading a file whose analytics element holds "true".
    EXPECT_FALSE(settings.isAnalyticsOn());
    ASSERT_TRUE(settings.save());

    std::string text = readText(file);
    EXPECT_NE(text.find("<ui>"), std::string::npos);
    Settings reread;
    EXPECT_EQ(reread.rootName(), u"settings");  // a file keeps its own root
    EXPECT_EQ(reread.getElementCount(u"tooltips"), 1);
    EXPECT_FALSE(reread.getTooltips());
    EXPECT_FALSE(reread.getAdvancedOptions());
    EXPECT_EQ(reread.getLanguage(), u"it");
    EXPECT_EQ(reread.getValue(u"analytics", 0), u"true");
    EXPECT_FALSE(reread.isAnalyticsOn());
    auto* root = reread.document->getDocumentElement();
    EXPECT_EQ(std::u16string(root->getLastElementChild()->getTagName()), u"analytics");
}

// A check is due only when more than 172800 seconds have passed since the stored time. At exactly
// t0 + 172800 it is not due and the stored time stays. At t0 + 172801 it is due, and the call
// itself overwrites the time with the current clock value.
TEST_F(GlobalSettingsTest, AnUpdateCheckIsDueAfter172800Seconds) {
    const std::int64_t t0 = 1700000000;
    qmx::FixedClock clock(t0);
    Settings settings;
    // The first call for a product appends a last_update_check element carrying product_id and the
    // current time, which is why the very next call answers false.
    EXPECT_TRUE(settings.isTimeForUpdateCheck(u"P1"));  // no entry yet
    EXPECT_EQ(settings.getAttributeValue(u"last_update_check", 0, u"product_id"), u"P1");
    EXPECT_EQ(settings.getValue(u"last_update_check", 0), u"1700000000");
    EXPECT_FALSE(settings.isTimeForUpdateCheck(u"P1"));

    clock.now = t0 + 172800;
    EXPECT_FALSE(settings.isTimeForUpdateCheck(u"P1"));
    EXPECT_EQ(settings.getValue(u"last_update_check", 0), u"1700000000");
    clock.now = t0 + 172801;
    EXPECT_TRUE(settings.isTimeForUpdateCheck(u"P1"));
    EXPECT_EQ(settings.getValue(u"last_update_check", 0), u"1700172801");

    // Times past 2038 are read back as they were written.
    clock.now = 2147483648LL;
    // 2147483648 is one past the largest 32-bit signed value. The following false shows the stored
    // text is read back as that same number, neither failing nor wrapping.
    EXPECT_TRUE(settings.isTimeForUpdateCheck(u"P1"));
    EXPECT_FALSE(settings.isTimeForUpdateCheck(u"P1"));
}

TEST_F(GlobalSettingsTest, EachProductKeepsItsOwnUpdateCheck) {
    // The clock stands 172801 seconds after P1's stored 1000, so P1 is due by one second.
    settingsFile("<ovsettings><last_update_check product_id=\"P1\">1000</last_update_check></ovsettings>");
    qmx::FixedClock clock(1000 + 172801);
    Settings settings;
    // Product ids are compared exactly, so "P2" and "p1" each get a new element. Both go after
    // P1's element, which keeps index 0 and its time of 1000.
    EXPECT_TRUE(settings.isTimeForUpdateCheck(u"P2"));
    EXPECT_TRUE(settings.isTimeForUpdateCheck(u"p1"));  // matched exactly: another product
    EXPECT_EQ(settings.getElementCount(u"last_update_check"), 3);
    EXPECT_EQ(settings.getValue(u"last_update_check", 0), u"1000");
    // P1's check rewrites its existing element, and P2 was stamped at this same clock time, so
    // nothing is added and the count stays at three.
    EXPECT_TRUE(settings.isTimeForUpdateCheck(u"P1"));
    EXPECT_FALSE(settings.isTimeForUpdateCheck(u"P2"));
    EXPECT_EQ(settings.getElementCount(u"last_update_check"), 3);
}

TEST_F(GlobalSettingsTest, AStoredTimeThatIsNoNumberRaisesTheConversionError) {
    settingsFile("<ovsettings><last_update_check product_id=\"A\">soon</last_update_check>"
                 "<last_update_check product_id=\"B\">99999999999999999999</last_update_check></ovsettings>");
    Settings settings;
    // A word raises std::invalid_argument, and the twenty-digit number, beyond 64 bits, raises
    // std::out_of_range. Neither is caught inside isTimeForUpdateCheck.
    EXPECT_THROW(settings.isTimeForUpdateCheck(u"A"), std::invalid_argument);
    EXPECT_THROW(settings.isTimeForUpdateCheck(u"B"), std::out_of_range);
}

TEST_F(GlobalSettingsTest, ABrokenFileStartsANewDocumentThatSaveWritesOver) {
    // The root is never closed, so parsing fails. The message goes to the console and Settings
    // starts a new document with an ovsettings root rather than keeping part of the file, which is
    // why the stored "fr" is lost.
    settingsFile("<ovsettings><language>fr</language>");
    Settings settings;
    EXPECT_NE(console.out.find("Fatal parsing error at line"), std::string::npos);
    ASSERT_NE(settings.document, nullptr);
    EXPECT_EQ(settings.rootName(), u"ovsettings");
    EXPECT_EQ(settings.getLanguage(), u"en");
    EXPECT_EQ(readText(file), "<ovsettings><language>fr</language>");  // untouched until save

    // Save replaces the broken text with the new document, so the reread parses cleanly and keeps
    // the default "en".
    ASSERT_TRUE(settings.save());
    Settings reread;
    EXPECT_EQ(reread.rootName(), u"ovsettings");
    EXPECT_EQ(reread.getValue(u"language", 0), u"en");
}

TEST_F(GlobalSettingsTest, AFileNestedTooDeepIsReadLikeABrokenOneAndSavedSound) {
    // A hundred thousand levels used to be parsed whole and then overflow the stack of the save.
    std::string deep = "<ovsettings><tooltips>true</tooltips>";
    for (int i = 0; i < 100000; ++i) deep += "<x>";
    for (int i = 0; i < 100000; ++i) deep += "</x>";
    settingsFile(deep + "</ovsettings>");
    Settings settings;
    EXPECT_EQ(console.out, "Fatal parsing error at line 1\n");
    settings.setTooltips(false);
    ASSERT_TRUE(settings.save());
    // Under 200 bytes shows that none of the nested elements from the rejected file were carried
    // into the new document.
    EXPECT_LT(fs::file_size(file), 200u);
    Settings reread;
    EXPECT_FALSE(reread.getTooltips());
}

}  // namespace

// A folder in the file's place makes the write fail. Its owner-only bits let the test see that no
// access was opened to others once save returned false.
TEST_F(GlobalSettingsTest, AWriteThatFailsIsReportedAndOpensNothingToEveryone) {
    fs::create_directories(file);  // a folder stands where the file goes
    fs::permissions(file, fs::perms::owner_all);
    Settings settings;
    settings.setLanguage(u"de");
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_all, fs::perms::none);
}
