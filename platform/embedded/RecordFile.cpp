#include "platform/embedded/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/posix/PosixFiles.h"
#include "platform/posix/UniqueFd.h"

namespace qmx {

namespace {

// Records are a few lines: anything larger was not written by the suite.
constexpr std::size_t largestRecord = 1 << 20;

std::string escape(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            char n = value[++i];
            c = n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        }
        out += c;
    }
    return out;
}

std::string recordText(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string text;
    for (const auto& [key, value] : fields) text += key + "=" + escape(value) + "\n";
    return text;
}

}  // namespace

std::optional<Record> readRecord(const std::filesystem::path& file) { return readRecordAt(AT_FDCWD, file.c_str()); }

std::optional<Record> readRecordAt(int folder, const char* name) {
    std::optional<std::string> text = posix::readOwnFileAt(folder, name, largestRecord);
    if (!text) return std::nullopt;

    Record record;
    std::string_view rest(*text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) record[std::string(line.substr(0, eq))] = unescape(line.substr(eq + 1));
    }
    return record;
}

bool writeRecord(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& fields) {
    // Not flushed to the disk: a record is rewritten several times in a job's life, and the rename
    // alone already keeps readers from ever seeing half of one.
    return posix::replaceFile(file.string(), recordText(fields), false);
}

bool writeRecordInPlace(const std::filesystem::path& file,
                        const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string text = recordText(fields);
    posix::UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (!fd) return false;
    // Written from the start and cut to its length, never to 0: the file system then has no
    // reason to flush it.
    bool ok = posix::writeAll(fd.get(), text.data(), text.size()) && ::ftruncate(fd.get(), static_cast<off_t>(text.size())) == 0;
    return fd.close() && ok;
}

}  // namespace qmx
