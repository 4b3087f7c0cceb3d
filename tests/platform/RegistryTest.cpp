/*
 * Tests MachineRegistry, which keeps each hive as a .reg text file under the TempMachine: the
 * current user's under Users/<user>/registry.reg, the local machine's at Windows/registry.reg.
 * RegFile parses that text into keys and values and formats it back. Each openKey, queryValue and
 * setValue goes through the hive file, so tests can write the file directly and read it back as
 * text. CapturedConsole collects the reports about lines that cannot be read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <thread>
#include <vector>

#include "platform/embedded/MachineRegistry.h"
#include "platform/ports/Format.h"

#include "platform/embedded/Machine.h"
#include "platform/embedded/RegFile.h"
#include "platform/ports/Registry.h"
#include "support/TempMachine.h"

namespace {

// Written in mixed case so that reads can be checked against other spellings of the same path.
constexpr const char16_t* key = u"SOFTWARE\\ZOVAVeze";

class RegistryTest : public ::testing::Test {
protected:
    // registryStringBytes gives UTF-16 bytes including the terminator, which is why "1031" takes
    // 10 bytes below.
    std::int32_t setText(qmx::RegistryHive hive, const char16_t* path, const char16_t* name, const std::u16string& text) {
        return registry.setValue(hive, path, name, qmx::REG_SZ, qmx::registryStringBytes(text));
    }
    // Reads a value into a buffer of `bytes` bytes; answers the result, the type and the size.
    std::int32_t read(qmx::RegistryHive hive, const char16_t* path, const char16_t* name, std::uint32_t bytes,
                      std::uint32_t& type, std::uint32_t& size, std::string& data) {
        qmx::RegistryKey k;
        std::int32_t r = registry.openKey(hive, path, k);
        if (r != qmx::ERROR_SUCCESS) return r;
        data.assign(bytes, '\0');
        // On entry size is the buffer's capacity. queryValue replaces it with the value's size, or
        // with the size needed when the buffer is too small.
        size = bytes;
        return registry.queryValue(k, name, &type, reinterpret_cast<std::uint8_t*>(data.data()), &size);
    }

    // Members are built in declaration order, so the TempMachine and the console capture exist
    // before the MachineRegistry is made.
    TempMachine machine;
    CapturedConsole console;
    qmx::MachineRegistry registry;
};

TEST_F(RegistryTest, AValueSetIsReadBackAndKeptInAReadableFile) {
    ASSERT_EQ(setText(qmx::HKEY_CURRENT_USER, key, u"Installer Language", u"1031"), qmx::ERROR_SUCCESS);
    std::uint32_t type = 0, size = 0;
    std::string data;
    ASSERT_EQ(read(qmx::HKEY_CURRENT_USER, u"software\\zovaveze", u"INSTALLER LANGUAGE", 260, type, size, data),
              qmx::ERROR_SUCCESS);  // names compare without letter case
    EXPECT_EQ(type, qmx::REG_SZ);
    EXPECT_EQ(size, 10u);  // "1031" and the terminator, UTF-16
    // Each digit is followed by a zero byte, the little-endian UTF-16 form.
    EXPECT_EQ(data.substr(0, 10), std::string("1\0" "0\0" "3\0" "1\0" "\0\0", 10));

    std::string text = readText(machine.root() / "Users" / qmx::Machine::userName() / "registry.reg");
    // The file keeps the spelling used when the value was set, not the case used to read it.
    EXPECT_EQ(text, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\ZOVAVeze]\n"
                    "\"Installer Language\"=\"1031\"\n");
    // The other hive is another file, and does not have the key.
    qmx::RegistryKey k;
    EXPECT_EQ(registry.openKey(qmx::HKEY_LOCAL_MACHINE, key, k), qmx::ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AHiveOfManyKeysIsSearchedWhole) {
    // Every look-up reads the hive: with a search per key that took minutes for 80000 keys.
    std::string text = "Windows Registry Editor Version 5.00\n";
    // The loop writes keys Key00000 to Key79999, each with a DWORD equal to its index. The wanted
    // key is appended last, so the look-up must cover the whole file.
    for (int i = 0; i < 80000; ++i)
        text += qmx::nformat("\n[HKEY_CURRENT_USER\\SOFTWARE\\Bench\\Key%05i]\n\"Value\"=dword:%08x\n", i, i);
    text += "\n[HKEY_CURRENT_USER\\SOFTWARE\\ZOVAVeze]\n\"Installer Language\"=\"1031\"\n";
    writeText(qmx::MachineRegistry::filePath(qmx::HKEY_CURRENT_USER), text);

    std::uint32_t type = 0, size = 0;
    std::string data;
    ASSERT_EQ(read(qmx::HKEY_CURRENT_USER, u"software\\zovaveze", u"INSTALLER LANGUAGE", 260, type, size, data),
              qmx::ERROR_SUCCESS);
    EXPECT_EQ(qmx::registryStringOf(data.substr(0, size)), u"1031");
    // A 4-byte buffer is exactly one DWORD.
    ASSERT_EQ(read(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\Bench\\Key79999", u"Value", 4, type, size, data),
              qmx::ERROR_SUCCESS);
    EXPECT_EQ(qmx::registryDwordOf(data), 79999u);
    qmx::RegistryKey k;
    // Bench has no section of its own, yet it opens because keys exist below it. Key80000 is one
    // past the last index.
    EXPECT_EQ(registry.openKey(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\Bench", k), qmx::ERROR_SUCCESS);
    EXPECT_EQ(registry.openKey(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\Bench\\Key80000", k), qmx::ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesCompareWithoutLetterCaseAndARepeatedSectionAddsToItsKey) {
    // The first and third sections differ only in case, with ß against SS. Since keys.size() is 2,
    // they fold to one key.
    const std::string text = "[HKEY_CURRENT_USER\\Stra\xc3\x9f" "e\\\xc3\x84pfel]\n\"Wert\"=\"1\"\n"
                             "[HKEY_CURRENT_USER\\Other]\n"
                             "[HKEY_CURRENT_USER\\STRASSE\\\xc3\xa4PFEL]\n\"WERT\"=\"2\"\n\"x\"=\"3\"\n";
    qmx::RegFile reg = qmx::RegFile::parse(text, qmx::HKEY_CURRENT_USER);
    ASSERT_EQ(reg.keys.size(), 2u);
    ASSERT_EQ(reg.findKey(u"strasse\\\u00e4pfel"), &reg.keys[0]);
    const auto& values = reg.keys[0].values;
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, u"Wert");  // the first spelling stays, the last value wins
    EXPECT_EQ(qmx::registryStringOf(values[0].bytes), u"2");
    // A parent path of a section exists, and so does the empty path, but a prefix of a name or a
    // path with a trailing backslash does not.
    EXPECT_TRUE(reg.keyExists(u"STRASSE"));
    EXPECT_TRUE(reg.keyExists(u""));
    EXPECT_FALSE(reg.keyExists(u"Stra"));
    EXPECT_FALSE(reg.keyExists(u"Straße\\"));
    EXPECT_EQ(reg.findKey(u"Straße"), nullptr);  // a parent that has no section of its own

    // "OTHER" finds the empty section Other and adds its first value, while "Brand\\New" appends a
    // third key.
    reg.setValue(u"OTHER", u"new", qmx::REG_SZ, qmx::registryStringBytes(u"v"));
    reg.setValue(u"Brand\\New", u"n", qmx::REG_SZ, qmx::registryStringBytes(u"w"));
    ASSERT_EQ(reg.keys.size(), 3u);
    EXPECT_EQ(reg.keys[1].values.size(), 1u);
    EXPECT_TRUE(reg.keyExists(u"brand"));

    // A key of many values: each name is still one value.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20; ++i)
            reg.setValue(u"Many", qmx::fromUtf8((round ? "V" : "v") + std::to_string(i)), qmx::REG_DWORD,
                         qmx::registryDwordBytes(static_cast<std::uint32_t>(round * 100 + i)));
    // The second round uses upper-case V and replaces the 20 values from the first. Each value
    // keeps its lower-case name and takes the new number, so v15 holds 100 + 15 = 115.
    const auto& many = reg.findKey(u"many")->values;
    ASSERT_EQ(many.size(), 20u);
    EXPECT_EQ(many[15].name, u"v15");
    EXPECT_EQ(qmx::registryDwordOf(many[15].bytes), 115u);
}

TEST_F(RegistryTest, KeysAndValuesThatAreMissing) {
    // The dots stay inside one path segment, so only the backslashes split the key.
    ASSERT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, u"SYSTEM\\Ports\\IP_10.0.0.7", u"HostName", u"10.0.0.7"), qmx::ERROR_SUCCESS);
    qmx::RegistryKey k;
    EXPECT_EQ(registry.openKey(qmx::HKEY_LOCAL_MACHINE, u"SYSTEM\\Ports", k), qmx::ERROR_SUCCESS);  // a parent exists
    // A path is matched segment by segment, so Port does not open Ports.
    EXPECT_EQ(registry.openKey(qmx::HKEY_LOCAL_MACHINE, u"SYSTEM\\Port", k), qmx::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.openKey(qmx::HKEY_LOCAL_MACHINE, u"SYSTEM\\Ports\\USB001", k), qmx::ERROR_FILE_NOT_FOUND);
    std::uint32_t type = 0, size = 0;
    std::string data;
    EXPECT_EQ(read(qmx::HKEY_LOCAL_MACHINE, u"SYSTEM\\Ports\\IP_10.0.0.7", u"Host", 260, type, size, data),
              qmx::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.openKey(0x80000003, key, k), qmx::ERROR_FILE_NOT_FOUND);  // HKEY_USERS is not kept
}

TEST_F(RegistryTest, AValueLongerThanTheBufferAsksForMore) {
    std::uint32_t type = 0, size = 0;
    std::string data;
    // 129 characters plus the terminator make 130 units, 260 bytes, which exactly fills the
    // buffer. One more character needs 262, gives ERROR_MORE_DATA and sets size to the amount
    // needed.
    ASSERT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, key, u"HostName", std::u16string(129, u'h')), qmx::ERROR_SUCCESS);
    EXPECT_EQ(read(qmx::HKEY_LOCAL_MACHINE, key, u"HostName", 260, type, size, data), qmx::ERROR_SUCCESS);
    EXPECT_EQ(size, 260u);
    ASSERT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, key, u"HostName", std::u16string(130, u'h')), qmx::ERROR_SUCCESS);
    EXPECT_EQ(read(qmx::HKEY_LOCAL_MACHINE, key, u"HostName", 260, type, size, data), qmx::ERROR_MORE_DATA);
    EXPECT_EQ(size, 262u);
}

TEST_F(RegistryTest, TheFileFormReadsEveryKindOfValue) {
    // The sample mixes a header, a comment, CRLF endings, the default value @, escaped quotes and
    // backslashes, a dword, a hex list continued on the next line, hex(7) and non-ASCII text.
    const std::string text =
        "Windows Registry Editor Version 5.00\n\n"
        "; a comment\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\A]\r\n"
        "@=\"default\"\n"
        "\"Quoted \\\"name\\\"\"=\"C:\\\\path\"\n"
        "\"Count\"=dword:0000040f\n"
        "\"Blob\"=hex:01,ff,\\\n"
        "  7f\n"
        "\"Paths\"=hex(7):41,00,00,00,00,00\n"
        "\"Text\"=\"ä\"\n";
    qmx::RegFile reg = qmx::RegFile::parse(text, qmx::HKEY_CURRENT_USER);
    EXPECT_TRUE(reg.badLines.empty());
    ASSERT_EQ(reg.keys.size(), 1u);
    const auto& v = reg.keys[0].values;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].name, u"");
    EXPECT_EQ(v[1].name, u"Quoted \"name\"");
    EXPECT_EQ(v[1].bytes, qmx::registryStringBytes(u"C:\\path"));
    EXPECT_EQ(v[2].type, qmx::REG_DWORD);
    // dword:0000040f is stored little-endian as 0f 04 00 00.
    EXPECT_EQ(v[2].bytes, std::string("\x0f\x04\0\0", 4));
    EXPECT_EQ(v[3].type, qmx::REG_BINARY);
    EXPECT_EQ(v[3].bytes, "\x01\xff\x7f");
    EXPECT_EQ(v[4].type, qmx::REG_MULTI_SZ);
    EXPECT_EQ(v[5].bytes, qmx::registryStringBytes(u"ä"));

    // Written out and read again, nothing changes.
    qmx::RegFile again = qmx::RegFile::parse(reg.format(qmx::HKEY_CURRENT_USER), qmx::HKEY_CURRENT_USER);
    EXPECT_EQ(again.format(qmx::HKEY_CURRENT_USER), reg.format(qmx::HKEY_CURRENT_USER));
    EXPECT_NE(reg.format(qmx::HKEY_CURRENT_USER).find("\"Blob\"=hex:01,ff,7f\n"), std::string::npos);
}

TEST_F(RegistryTest, LinesThatCannotBeReadAreNamedAndNeverLost) {
    // The local-machine hive file lives at Windows/registry.reg.
    const auto file = machine.root() / "Windows" / "registry.reg";
    const std::string text =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n"
        "\"Good\"=\"yes\"\n"
        "\"Bad\"=dword:nothex\n"
        "[HKEY_CURRENT_USER\\Wrong hive]\n";
    writeText(file, text);
    std::uint32_t type = 0, size = 0;
    std::string data;
    EXPECT_EQ(read(qmx::HKEY_LOCAL_MACHINE, u"SOFTWARE\\A", u"Good", 260, type, size, data), qmx::ERROR_SUCCESS);
    EXPECT_NE(console.err.find("line 3 cannot be read"), std::string::npos);
    EXPECT_NE(console.err.find("line 4 cannot be read"), std::string::npos);

    // A hive with unread lines is refused for writing and left byte for byte as it was, since
    // rewriting it would drop those lines.
    EXPECT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, u"SOFTWARE\\A", u"New", u"x"), qmx::ERROR_INVALID_DATA);
    EXPECT_EQ(readText(file), text);

    // Text that is not UTF-8 would come back changed: it is no more read than a broken line.
    const std::string latin1 = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n\"Owner\"=\"M\xfcller\"\n";
    writeText(file, latin1);
    EXPECT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, u"SOFTWARE\\A", u"New", u"x"), qmx::ERROR_INVALID_DATA);
    EXPECT_EQ(readText(file), latin1);
}

TEST_F(RegistryTest, WhatTheFileCannotHoldIsRefusedAndNothingIsLost) {
    ASSERT_EQ(setText(qmx::HKEY_CURRENT_USER, key, u"Kept", u"1"), qmx::ERROR_SUCCESS);
    const auto file = machine.root() / "Users" / qmx::Machine::userName() / "registry.reg";
    const std::string before = readText(file);
    // A newline in a value name, or "]\n[" in a key path, would change the file's structure when
    // written. Both are refused, and the file stays as it was.
    EXPECT_EQ(setText(qmx::HKEY_CURRENT_USER, key, u"Two\nlines", u"x"), qmx::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setText(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\Bad]\n[x", u"v", u"x"), qmx::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(readText(file), before);
}

TEST_F(RegistryTest, ValuesSetAtOnceAreAllKept) {
    std::vector<std::thread> setters;
    // Sixteen threads, each with its own MachineRegistry, set distinct names v0 to v15 on the same
    // key. All 16 values must appear afterwards.
    for (int i = 0; i < 16; ++i)
        setters.emplace_back([this, i] {
            qmx::MachineRegistry own;
            EXPECT_EQ(own.setValue(qmx::HKEY_CURRENT_USER, key, qmx::wformat(u"v%i", i), qmx::REG_SZ,
                                   qmx::registryStringBytes(u"x")),
                      qmx::ERROR_SUCCESS);
        });
    for (auto& t : setters) t.join();
    qmx::RegFile reg = qmx::RegFile::parse(readText(machine.root() / "Users" / qmx::Machine::userName() / "registry.reg"),
                                           qmx::HKEY_CURRENT_USER);
    ASSERT_NE(reg.findKey(key), nullptr);
    EXPECT_EQ(reg.findKey(key)->values.size(), 16u);
}

// The hive files lie in folders other users may write: a link in a hive's place is replaced, not
// written through, and a pipe there is never waited on.
TEST_F(RegistryTest, AHiveIsNeverWrittenThroughALinkNorWaitedOnAsAPipe) {
    namespace fs = std::filesystem;
    fs::path hive = qmx::MachineRegistry::filePath(qmx::HKEY_LOCAL_MACHINE);
    fs::path victim = machine.root() / "elsewhere.reg";  // a file the link would create
    fs::create_directories(hive.parent_path());
    // The hive name is a link to a file that does not exist yet.
    fs::create_symlink(victim, hive);
    EXPECT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, key, u"Name", u"value"), qmx::ERROR_SUCCESS);
    // Nothing was created at the link's target, and the hive name is no longer a link, so setValue
    // replaced the link instead of writing through it.
    EXPECT_FALSE(fs::exists(victim));
    EXPECT_FALSE(fs::is_symlink(hive));

    fs::remove(hive);
    ASSERT_EQ(::mkfifo(hive.c_str(), 0600), 0);
    std::uint32_t type = 0, size = 0;
    std::string data;
    // With a FIFO in the hive's place, a read reports ERROR_FILE_NOT_FOUND and a write reports
    // ERROR_ACCESS_DENIED, and neither waits for a writer.
    EXPECT_EQ(read(qmx::HKEY_LOCAL_MACHINE, key, u"Name", 64, type, size, data), qmx::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setText(qmx::HKEY_LOCAL_MACHINE, key, u"Name", u"value"), qmx::ERROR_ACCESS_DENIED);
}

}  // namespace
