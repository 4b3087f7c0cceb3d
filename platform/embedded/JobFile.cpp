/*
 * Reads and writes the work-item records in the tasks folder and gives their files the machine
 * folder's owner and mode. Each item is a key=value record (readRecord/writeRecord): its
 * properties, plus one text line per trigger under "trigger.1" to "trigger.N", with "triggers"
 * holding N. readJobFile rejects a record of another version, a bad count, or any trigger line
 * that does not parse back into the fields triggerText wrote. A running item is shown by its
 * NAME.job.run file being marked in use: RunMark takes the mark and isRunning tests it.
 */
#include "platform/embedded/JobFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/embedded/Machine.h"
#include "platform/embedded/RecordFile.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/posix/PosixFiles.h"

namespace qmx {

namespace fs = std::filesystem;

namespace {

// Written into every record; a record whose version differs is read as unreadable.
constexpr const char* formatVersion = "1";

// For example 2027, 1, 4 gives "2027-01-04", and an all-zero date gives "0000-00-00".
std::string dateText(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    return nformat("%04u-%02u-%02u", year, month, day);
}

// One trigger on one line: "size=48 begin=2027-01-04 end=0000-00-00 start=14:30 ...".
std::string triggerText(const TASK_TRIGGER& t) {
    // The eight bytes at Type are copied out as four 16-bit words, so they are written in hex
    // whatever the trigger type; the static_assert keeps the copy the size of Type.
    std::uint16_t data[4];
    static_assert(sizeof(data) == sizeof(t.Type));
    std::memcpy(data, &t.Type, sizeof(data));
    return nformat("size=%u begin=%s end=%s start=%02u:%02u duration=%lu interval=%lu flags=0x%lX type=%i "
                   "data=0x%04X,0x%04X,0x%04X,0x%04X random=%u",
                   t.cbTriggerSize, dateText(t.wBeginYear, t.wBeginMonth, t.wBeginDay),
                   dateText(t.wEndYear, t.wEndMonth, t.wEndDay), t.wStartHour, t.wStartMinute, t.MinutesDuration,
                   t.MinutesInterval, t.rgFlags, static_cast<int>(t.TriggerType), data[0], data[1], data[2], data[3],
                   t.wRandomMinutesInterval);
}

// Fails when parseNumber gives nothing or the value does not fit T: "70000" fails for a 16-bit
// field.
template <class T>
bool number(std::string_view text, T& value) {
    auto n = parseNumber(text);
    if (!n || *n > std::numeric_limits<T>::max()) return false;
    value = static_cast<T>(*n);
    return true;
}

// Needs exactly "YYYY-MM-DD"; month and day are not range-checked.
bool date(std::string_view text, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && number(text.substr(0, 4), year) &&
           number(text.substr(5, 2), month) && number(text.substr(8, 2), day);
}

// Items are split on single blanks; an item without '=', an unknown key or a bad value ends the
// parse with nothing.
std::optional<TASK_TRIGGER> parseTrigger(std::string_view line) {
    TASK_TRIGGER t{};
    std::uint16_t data[4] = {};
    int fields = 0;
    while (!line.empty()) {
        std::size_t blank = line.find(' ');
        std::string_view item = line.substr(0, blank);
        line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        bool ok = false;
        std::uint32_t type = 0;
        if (key == "size") ok = number(value, t.cbTriggerSize);
        else if (key == "begin") ok = date(value, t.wBeginYear, t.wBeginMonth, t.wBeginDay);
        else if (key == "end") ok = date(value, t.wEndYear, t.wEndMonth, t.wEndDay);
        else if (key == "start")
            ok = value.size() == 5 && value[2] == ':' && number(value.substr(0, 2), t.wStartHour) &&
                 number(value.substr(3, 2), t.wStartMinute);
        else if (key == "duration") ok = number(value, t.MinutesDuration);
        else if (key == "interval") ok = number(value, t.MinutesInterval);
        else if (key == "flags") ok = number(value, t.rgFlags);
        else if (key == "type") {
            // Types above TASK_EVENT_TRIGGER_AT_LOGON are rejected.
            ok = number(value, type) && type <= TASK_EVENT_TRIGGER_AT_LOGON;
            t.TriggerType = static_cast<TASK_TRIGGER_TYPE>(type);
        } else if (key == "data") {
            // Four "0xHHHH" words of six characters, joined by three commas: 4 × 6 + 3 = 27.
            ok = value.size() == 27;
            for (int i = 0; ok && i < 4; ++i) ok = number(value.substr(i * 7, 6), data[i]) && (i == 3 || value[i * 7 + 6] == ',');
        } else if (key == "random") ok = number(value, t.wRandomMinutesInterval);
        if (!ok) return std::nullopt;
        ++fields;
    }
    // Ten is the number of items triggerText writes.
    if (fields != 10) return std::nullopt;
    std::memcpy(&t.Type, data, sizeof(data));
    return t;
}

// The whole text must be an int: "-2" gives -2, while "12x" or an empty text gives nothing.
std::optional<int> signedNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The parent of the system directory, so .../Windows/System32 gives .../Windows/Tasks.
fs::path tasksFolder() { return fs::path(toUtf8(FilesPort::current().systemDirectory())).parent_path() / "Tasks"; }

bool isWorkItemName(wstring_view name) {
    // The 4 covers ".job"; the file name must fit in 255 UTF-8 bytes.
    if (name.empty() || name.front() == u'.' || toUtf8(name).size() + 4 > 255) return false;
    return std::none_of(name.begin(), name.end(), [](char16_t c) {
        return c < 0x20 || c == 0x7F || wstring_view(u"\\/:*?\"<>|").find(c) != wstring_view::npos;
    });
}

fs::path jobFilePath(wstring_view name) { return tasksFolder() / (toUtf8(name) + ".job"); }

namespace {

fs::path runMarkPath(wstring_view name) { return tasksFolder() / (toUtf8(name) + ".job.run"); }

}  // namespace

void followMachineFolder(const fs::path& path) {
    struct stat machine {}, st {};
    // Does nothing when either path cannot be stat'ed, or when the path is a symbolic link.
    if (::stat(Machine::root().c_str(), &machine) != 0 || ::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    // Only a process whose effective user is root can hand the file to another owner.
    if (::geteuid() == 0 && (st.st_uid != machine.st_uid || st.st_gid != machine.st_gid))
        (void)::lchown(path.c_str(), machine.st_uid, machine.st_gid);
    // A folder gets the machine folder's mode bits; a file gets them without execute or special
    // bits, so 0755 gives 0644.
    const mode_t mode = S_ISDIR(st.st_mode) ? machine.st_mode & 07777 : machine.st_mode & 0666;
    if ((st.st_mode & 07777) != mode) (void)::chmod(path.c_str(), mode);
}

TasksLock::TasksLock() : lock_(tasksFolder() / "tasks.lock", true) {
    // Owner and mode are set only once the lock is held.
    if (!lock_.held()) return;
    followMachineFolder(tasksFolder());
    followMachineFolder(tasksFolder() / "tasks.lock");
}

RunMark::RunMark(wstring_view name) {
    const fs::path file = runMarkPath(name);
    // O_NOFOLLOW means a mark that is a symbolic link is never opened; the mode is then narrowed
    // by followMachineFolder.
    fd_.reset(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (!fd_) return;
    followMachineFolder(file);
    held_ = posix::markInUse(fd_.get());
}

bool isRunning(wstring_view name) {
    posix::UniqueFd fd(::open(runMarkPath(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    // A missing mark file means not running.
    return fd && posix::isMarkedInUse(fd.get());
}

JobRead readJobFile(const fs::path& file, JobRecord& job) {
    auto record = readRecord(file);
    std::error_code ec;
    // No record but an existing file means unreadable; no file means missing.
    if (!record) return fs::exists(file, ec) ? JobRead::unreadable : JobRead::missing;
    if ((*record)["version"] != formatVersion) return JobRead::unreadable;
    Record& r = *record;
    // Reset before filling, so an unreadable result can leave the job part-filled.
    job = JobRecord{};
    job.application = fromUtf8(r["application"]);
    job.parameters = fromUtf8(r["parameters"]);
    job.account = fromUtf8(r["account"]);
    std::uint32_t count = 0;
    if (!number(r["triggers"], count) || count > 0xFFFF) return JobRead::unreadable;
    for (std::uint32_t i = 1; i <= count; ++i) {
        auto trigger = parseTrigger(r["trigger." + std::to_string(i)]);
        if (!trigger) return JobRead::unreadable;
        job.triggers.push_back(*trigger);
    }
    if (!r["created"].empty()) job.created = parseLocalMinutes(r["created"]);
    if (!r["lastRun"].empty()) job.lastRun = parseLocalMinutes(r["lastRun"]);
    // A lastResult that is not a whole int leaves the field empty rather than failing the read.
    if (!r["lastResult"].empty()) job.lastResult = signedNumber(r["lastResult"]);
    // When maxRunTime is absent, the default from JobRecord stays.
    if (!r["maxRunTime"].empty() && !number(r["maxRunTime"], job.maxRunTime)) return JobRead::unreadable;
    return JobRead::ok;
}

bool writeJobFile(const fs::path& file, const JobRecord& job) {
    // The optional fields are written only when set, which matches readJobFile skipping empty
    // ones.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"version", formatVersion},
        {"application", toUtf8(job.application)},
        {"parameters", toUtf8(job.parameters)},
        {"account", toUtf8(job.account)},
        {"maxRunTime", std::to_string(job.maxRunTime)},
        {"triggers", std::to_string(job.triggers.size())}};
    for (std::size_t i = 0; i < job.triggers.size(); ++i)
        fields.emplace_back("trigger." + std::to_string(i + 1), triggerText(job.triggers[i]));
    if (job.created) fields.emplace_back("created", localMinutesText(*job.created));
    if (job.lastRun) fields.emplace_back("lastRun", localMinutesText(*job.lastRun));
    if (job.lastResult) fields.emplace_back("lastResult", std::to_string(*job.lastResult));
    if (!writeRecord(file, fields)) return false;
    // Owner and mode are fixed only after the write succeeds.
    followMachineFolder(file);
    return true;
}

std::vector<wstring> jobFileNames() {
    std::vector<wstring> names;
    std::error_code ec;
    // An error while opening or stepping through the folder ends the listing with the names found
    // so far.
    for (fs::directory_iterator it(tasksFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code inner;
        if (it->path().extension() == ".job" && it->is_regular_file(inner))
            names.push_back(fromUtf8(it->path().filename().string()));
    }
    // Sorted by UTF-16 code unit, not by folded case.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qmx
