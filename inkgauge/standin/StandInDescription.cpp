#include "standin/StandInDescription.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "paths/Folders.h"
#include "platform/ports/Files.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Text.h"

namespace standin {

namespace {

// Every setting at its longest is far below this.
constexpr std::size_t largestDescription = 64 * 1024;

// The keys whose values are lists of numbers; checkSetting accepts any value of these whose every
// word parses as a number, an empty value included.
const char* const numberLists[] = {"status", "trays", "papers", "rests", "counters", "counts", "supplies", "quantities"};

bool isNumberList(const std::string& key) {
    for (const char* k : numberLists)
        if (key == k) return true;
    return false;
}

// Splits at blanks, commas and tabs and drops empty words, so "1,,2" and " 1 2 " both give 1 and
// 2; the blank added to the text flushes the last word.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

}  // namespace

std::u16string descriptionPath(const std::u16string& printerName) {
    std::string file;
    for (unsigned char c : qmx::toUtf8(printerName)) {
        // Each UTF-8 byte outside this set becomes %XX, so "HP#1" gives "HP%231" and "é" gives
        // "%C3%A9"; "%" itself becomes %25, so two different names never share a file.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
        if (plain) {
            file += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            file += hex;
        }
    }
    return folders::driver() + u"BidiStandIn/" + qmx::fromUtf8(file) + u".txt";
}

bool descriptionNameFits(const std::u16string& printerName) {
    const std::string path = qmx::toUtf8(descriptionPath(printerName));
    // The file name is what follows the last slash, ".txt" included; that slash is always there
    // because "BidiStandIn/" is appended.
    return path.size() - path.rfind('/') - 1 <= 255;
}

std::optional<Description> readDescription(const std::u16string& path) {
    // A regular file only (a FIFO or a device is never waited on or read on and on), and no
    // larger than a description can be.
    std::unique_ptr<qmx::ReadableFile> file = qmx::FilesPort::current().openRegularFile(path);
    if (!file) return std::nullopt;
    // One byte more than the limit is read, so a file of exactly the limit is accepted while a
    // longer one shows up as a size above it.
    std::string text(largestDescription + 1, '\0');
    std::size_t size = 0;
    for (long long n; size < text.size() && (n = file->read(text.data() + size, text.size() - size)) > 0;)
        size += static_cast<std::size_t>(n);
    if (size > largestDescription) return std::nullopt;
    text.resize(size);

    Description description;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A carriage return left by CRLF line ends is dropped; the key is split at the first "=",
        // so a value may itself contain "=".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // Lines that fail checkSetting are dropped without a word, and a later line for the same
        // key replaces an earlier one.
        if (checkSetting(key, value).empty()) description[key] = value;
    }
    return description;
}

std::string formatDescription(const Description& description) {
    std::string text;
    // Keys come out in the map's sorted order, one line each; reading this text back gives the
    // same map when every setting passes checkSetting.
    for (const auto& [key, value] : description) text += key + "=" + value + "\n";
    return text;
}

std::string checkSetting(const std::string& key, const std::string& value) {
    // This test comes before the key is looked at, so a value spanning lines is refused for every
    // key, known or not.
    if (value.find_first_of("\r\n") != std::string::npos) return "a value is one line";
    if (key == "model") return value.size() < 256 ? "" : "a model name has fewer than 256 characters";
    if (key == "online" || key == "error") return value == "0" || value == "1" ? "" : key + " is 0 or 1";
    if (isNumberList(key)) {
        for (const std::string& word : wordsOf(value))
            if (!qmx::parseNumber(word)) return "\"" + word + "\" is no number";
        return "";
    }
    if (key == "fail") {
        for (const std::string& word : wordsOf(value)) {
            std::size_t colon = word.find(':');
            if (colon == std::string::npos || !qmx::parseNumber(word.substr(0, colon)) || !qmx::parseNumber(word.substr(colon + 1)))
                return "\"" + word + "\" is no REQUEST:LASTERROR pair, such as 0x400:102";
        }
        return "";
    }
    return "there is no setting \"" + key + "\"";
}

std::vector<std::uint32_t> numbersOf(const std::string& text) {
    std::vector<std::uint32_t> numbers;
    for (const std::string& word : wordsOf(text))
        if (auto n = qmx::parseNumber(word)) numbers.push_back(*n);
    return numbers;
}

int failureOf(const std::string& fail, std::uint32_t mask) {
    for (const std::string& word : wordsOf(fail)) {
        std::size_t colon = word.find(':');
        if (colon == std::string::npos) continue;
        auto request = qmx::parseNumber(word.substr(0, colon));
        auto error = qmx::parseNumber(word.substr(colon + 1));
        // The first word whose request equals mask decides: with fail "0x400:102 0xC00400:101" and
        // mask 0xC00400 the result is 101. Words without a colon or with a half that does not
        // parse are passed over, and an error of 0 reads as no failure.
        if (request && error && *request == mask) return static_cast<int>(*error);
    }
    return 0;
}

}  // namespace standin
