#include "platform/embedded/EmbeddedSpooler.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/ports/Numbers.h"
#include "platform/ports/DriverSettings.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/posix/LockFile.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/UniqueFd.h"
#include "platform/embedded/MachineReadableFile.h"
#include "platform/embedded/QueueCountFile.h"
#include "platform/embedded/RecordFile.h"

namespace qmx {

namespace fs = std::filesystem;

namespace {

fs::path spoolRoot() { return fs::path(toUtf8(FilesPort::current().systemDirectory())) / "spool" / "PRINTERS"; }

// A number of a record; 0 when it holds none.
std::uint32_t recordNumber(const std::string& text) { return parseNumber(text).value_or(0); }

std::string hex(std::uint32_t value) { return nformat("0x%08X", value); }

// A folder or file stem made of digits only: its number, else 0.
std::uint32_t numberOf(const std::string& stem) {
    if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    return recordNumber(stem);
}

// Calls `take` with the name of every entry of the folder (none when it cannot be read).
template <class F>
void forEachName(const fs::path& folder, F take) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) take(std::string_view(entry->d_name));
    ::closedir(dir);
}

// The highest printer-folder number, or job number, that the spool folder holds (0: none).
std::uint32_t highestInUse(bool jobs) {
    std::uint32_t highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(spoolRoot(), ec), end; !ec && it != end; it.increment(ec)) {
        std::uint32_t folder = numberOf(it->path().filename().string());
        if (folder == 0) continue;
        if (!jobs) highest = std::max(highest, folder);
        std::error_code inner;
        for (fs::directory_iterator job(it->path(), inner); jobs && !inner && job != end; job.increment(inner))
            highest = std::max(highest, numberOf(job->path().stem().string()));
    }
    return highest;
}

// Held while printers change and while a number is taken: an exclusive flock on spooler.lock,
// which every thread and process of the machine takes through its own open file.
class SpoolerLock {
public:
    SpoolerLock() : lock_(spoolRoot() / "spooler.lock", true) {}

    bool held() const { return lock_.held(); }

    enum Counter { job, printer };

    // The next number of a job or of a printer folder (1 on a new spooler). The lock file holds
    // both counters, "JOB PRINTER", always written at the same width (so it is never truncated);
    // each moves on, so no number is handed out twice.
    std::uint32_t takeNumber(Counter which) {
        char text[counterLine + 1] = {};
        ssize_t n = ::pread(lock_.fd(), text, counterLine, 0);
        std::string_view all(text, n > 0 ? static_cast<std::size_t>(n) : 0);
        std::size_t blank = all.find(' ');
        std::uint32_t next[2] = {recordNumber(std::string(all.substr(0, blank))),
                                 blank == std::string_view::npos ? 0 : recordNumber(std::string(all.substr(blank + 1, 10)))};
        // A counter that was lost goes on from what the spool folder holds, so numbers are not reused.
        if (next[which] == 0) next[which] = highestInUse(which == job) + 1;
        std::uint32_t number = std::max<std::uint32_t>(next[which], 1);
        next[which] = number == UINT32_MAX ? 1 : number + 1;
        std::string line = nformat("%010lu %010lu\n", next[job], next[printer]);
        [[maybe_unused]] ssize_t w = ::pwrite(lock_.fd(), line.data(), line.size(), 0);
        // A lost counter only costs a retry: job files and printer folders are created exclusively.
        return number;
    }

private:
    static constexpr std::size_t counterLine = 22;
    posix::LockFile lock_;
};

struct PrinterEntry {
    std::uint32_t number = 0;
    fs::path folder;
    PrinterInfo2 info;
};

std::optional<PrinterInfo2> readPrinterRecord(const fs::path& folder) {
    auto record = readRecord(folder / "printer.txt");
    // A printer has a name; a record without one was not written by the spooler.
    if (!record || (*record)["name"].empty()) return std::nullopt;
    PrinterInfo2 info;
    info.printerName = fromUtf8((*record)["name"]);
    info.driverName = fromUtf8((*record)["driver"]);
    info.portName = fromUtf8((*record)["port"]);
    info.status = recordNumber((*record)["status"]);
    return info;
}

bool writePrinterRecord(const fs::path& folder, const PrinterInfo2& info) {
    return writeRecord(folder / "printer.txt", {{"name", toUtf8(info.printerName)},
                                                {"driver", toUtf8(info.driverName)},
                                                {"port", toUtf8(info.portName)},
                                                {"status", hex(info.status)}});
}

// Every printer, in order of adding. A folder without a readable record (one being added or
// removed) is no printer.
std::vector<PrinterEntry> listPrinters() {
    std::vector<PrinterEntry> printers;
    std::error_code ec;
    for (fs::directory_iterator it(spoolRoot(), ec), end; !ec && it != end; it.increment(ec)) {
        std::uint32_t number = numberOf(it->path().filename().string());
        if (number == 0) continue;
        if (auto info = readPrinterRecord(it->path())) printers.push_back({number, it->path(), std::move(*info)});
    }
    std::sort(printers.begin(), printers.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return printers;
}

std::optional<PrinterEntry> findPrinter(wstring_view name) {
    for (auto& p : listPrinters())
        if (p.info.printerName == name) return std::move(p);
    return std::nullopt;
}

// "JJJJJJJJ.EXTENSION", a file of job `id` in its printer's folder.
std::string jobFileName(std::uint32_t id, const char* extension) { return nformat("%08lu.%s", id, extension); }

fs::path jobFile(const fs::path& folder, std::uint32_t id, const char* extension) {
    return folder / jobFileName(id, extension);
}

// The printer's driver settings, made when it is added and replaced whole by setPrinterSettings.
fs::path settingsFile(const fs::path& folder) { return folder / "settings.devmode"; }

std::vector<std::uint8_t> bytesOf(const std::optional<std::string>& file) {
    if (!file) return {};
    return std::vector<std::uint8_t>(file->begin(), file->end());
}

// The number of a job's record "NNNNNNNN.job", else 0.
std::uint32_t jobNumberOf(std::string_view name) {
    return name.ends_with(".job") ? numberOf(std::string(name.substr(0, name.size() - 4))) : 0;
}

// The job numbers of a printer's queue, in queue order. Only the names of the folder are read, as
// they come (a queue may hold thousands of jobs).
std::vector<std::uint32_t> queuedJobs(const fs::path& folder) {
    std::vector<std::uint32_t> ids;
    forEachName(folder, [&](std::string_view name) {
        if (std::uint32_t id = jobNumberOf(name)) ids.push_back(id);
    });
    std::sort(ids.begin(), ids.end());
    return ids;
}

// How many jobs the queue holds, without reading them.
std::uint32_t queueLength(const fs::path& folder) {
    QueueCountFile kept(folder);
    if (std::optional<std::uint32_t> count = kept.count()) return *count;
    std::uint32_t count = 0;
    forEachName(folder, [&](std::string_view name) { count += jobNumberOf(name) != 0; });
    kept.keep(count);
    return count;
}

// For the holder of the job's lock only.
bool writeJob(const fs::path& folder, const JobInfo2& job) {
    return writeRecordInPlace(jobFile(folder, job.jobId, "job"), {{"document", toUtf8(job.documentName)},
                                                                  {"datatype", toUtf8(job.dataType)},
                                                                  {"pages", std::to_string(job.totalPages)},
                                                                  {"status", hex(job.status)},
                                                                  {"settings", job.devMode.empty() ? "no" : "yes"}});
}

// A job's record is written over in place, guarded by the job's lock: a flock on its data file.
// Writers hold it exclusively, readers shared, so nobody reads half a record. `lockedData`: the
// caller's open data file, through which it holds the lock already. `folderFd`: the folder, open,
// when many jobs are read (each file is then looked up in it, not from the root).
std::optional<JobInfo2> readJob(const fs::path& folder, std::uint32_t id, int lockedData = -1, int folderFd = -1) {
    int at = folderFd >= 0 ? folderFd : AT_FDCWD;
    auto name = [&](const char* extension) {
        return folderFd >= 0 ? jobFileName(id, extension) : jobFile(folder, id, extension).string();
    };
    posix::UniqueFd own;
    int fd = lockedData;
    if (fd < 0) {
        own.reset(::openat(at, name("prn").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!own) return std::nullopt;
        fd = own.get();
    }
    auto read = [&]() -> std::optional<JobInfo2> {
        std::optional<Record> record = readRecordAt(at, name("job").c_str());
        if (!record) return std::nullopt;
        JobInfo2 job;
        job.jobId = id;
        job.documentName = fromUtf8((*record)["document"]);
        job.dataType = fromUtf8((*record)["datatype"]);
        job.status = recordNumber((*record)["status"]);
        job.totalPages = recordNumber((*record)["pages"]);
        // Only a job started with settings has them (records of older runs do not say).
        if ((*record)["settings"] != "no") job.devMode = bytesOf(posix::readRegularFile(jobFile(folder, id, "devmode")));
        return job;
    };
    std::optional<JobInfo2> job;
    if (fd == lockedData || posix::lockFile(fd, true)) job = read();
    // A job still spooling whose writer no longer marks its data file was left half-written by a
    // run that ended without finishing it (killed, say): it never completes, so it is failed now.
    if (job && fd != lockedData && (job->status & JOB_STATUS_SPOOLING) && !posix::isMarkedInUse(fd) &&
        posix::lockFile(fd)) {
        job = read();
        if (job && (job->status & JOB_STATUS_SPOOLING) && !posix::isMarkedInUse(fd)) {
            job->status = (job->status & ~JOB_STATUS_SPOOLING) | JOB_STATUS_ERROR;
            writeJob(folder, *job);
        }
    }
    struct stat st {};
    if (job && ::fstat(fd, &st) == 0) job->size = static_cast<std::uint64_t>(st.st_size);
    return job;
}

// Small writes are gathered into blocks of this size before they go to the data file: a job's
// bytes arrive in chunks of a few kilobytes, and the file system takes whole blocks much faster.
constexpr std::size_t pendingBytes = 128 * 1024;

// An open printer of the embedded spooler, with the document it may have open.
class EmbeddedPrinter : public PrinterHandle {
public:
    EmbeddedPrinter(fs::path folder, wstring name) : folder_(std::move(folder)), name_(std::move(name)) {}
    ~EmbeddedPrinter() override {
        if (dataFd_ >= 0) endDocument();
    }

    bool getPrinter(PrinterInfo2& info) override;
    bool enumJobs(std::uint32_t firstJob, std::uint32_t count, std::vector<JobInfo2>& jobs) override;
    std::uint32_t startDocPrinter(const DocInfo1& doc) override;
    bool startPagePrinter() override;
    bool writePrinter(const void* bytes, std::uint32_t size, std::uint32_t& written) override;
    bool writeFromFile(ReadableFile& file, std::size_t pieceBytes) override;
    bool endPagePrinter() override;
    bool endDocPrinter() override;
    std::int32_t documentProperties(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                    std::uint32_t mode) override;
    bool setPrinterSettings(std::span<const std::uint8_t> settings) override;

private:
    // The printer's record, as long as the folder still holds the printer that was opened.
    std::optional<PrinterInfo2> record() const {
        auto info = readPrinterRecord(folder_);
        if (info && info->printerName != name_) info.reset();
        return info;
    }
    // Appends the bytes to the job's data file; a failure marks the job.
    bool append(const char* data, std::size_t size) {
        if (posix::writeAll(dataFd_, data, size)) return true;
        writeFailed_ = true;
        return false;
    }
    bool flushPending() {
        bool ok = append(pending_.data(), pending_.size());
        pending_.clear();
        return ok;
    }
    bool endDocument();

    const fs::path folder_;
    const wstring name_;
    // The open document, if any.
    int dataFd_ = -1;
    std::uint32_t jobId_ = 0;
    std::uint32_t pages_ = 0;
    bool inPage_ = false;
    bool writeFailed_ = false;
    std::vector<char> pending_;  // accepted bytes not yet in the data file
};

bool EmbeddedPrinter::endDocument() {
    inPage_ = false;
    flushPending();
    pending_ = {};
    bool complete = !writeFailed_;

    std::optional<JobInfo2> job;
    if (posix::lockFile(dataFd_)) job = readJob(folder_, jobId_, dataFd_);
    bool recorded = false;
    if (job) {  // else the printer was removed meanwhile
        job->totalPages = pages_;
        job->status &= ~JOB_STATUS_SPOOLING;
        // A job that lost bytes must not look printable.
        if (!complete) job->status |= JOB_STATUS_ERROR;
        recorded = writeJob(folder_, *job);
    }
    ::close(dataFd_);  // releases the job's lock
    dataFd_ = -1;
    return recorded && complete;
}

}  // namespace

bool EmbeddedSpooler::enumPrinters(std::uint32_t flags, std::vector<PrinterInfo2>& printers) {
    printers.clear();
    // The embedded machine has local printers only, no connections to other machines.
    if (!(flags & PRINTER_ENUM_LOCAL)) return true;
    for (auto& p : listPrinters()) {
        p.info.jobCount = queueLength(p.folder);
        printers.push_back(std::move(p.info));
    }
    return true;
}

std::unique_ptr<PrinterHandle> EmbeddedSpooler::openPrinter(wstring_view name) {
    auto entry = findPrinter(name);
    if (!entry) return nullptr;
    return std::make_unique<EmbeddedPrinter>(entry->folder, wstring(name));
}

bool EmbeddedPrinter::getPrinter(PrinterInfo2& info) {
    auto record = this->record();
    if (!record) return false;
    info = std::move(*record);
    info.jobCount = queueLength(folder_);
    return true;
}

bool EmbeddedPrinter::enumJobs(std::uint32_t firstJob, std::uint32_t count, std::vector<JobInfo2>& jobs) {
    jobs.clear();
    if (!record()) return false;
    std::vector<std::uint32_t> ids = queuedJobs(folder_);
    posix::UniqueFd folder(::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return true;  // removed meanwhile: an empty queue, as queuedJobs found
    for (std::size_t i = firstJob; i < ids.size() && jobs.size() < count; ++i) {
        // A job removed while the queue is read is simply not listed.
        if (auto job = readJob(folder_, ids[i], -1, folder.get())) jobs.push_back(std::move(*job));
    }
    return true;
}

std::uint32_t EmbeddedPrinter::startDocPrinter(const DocInfo1& doc) {
    // A job starts only while the folder still holds the printer that was opened.
    if (dataFd_ >= 0 || !record()) return 0;

    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::uint32_t id = 0;
        {
            SpoolerLock lock;
            if (!lock.held()) return 0;
            id = lock.takeNumber(SpoolerLock::job);
        }
        int fd = ::open(jobFile(folder_, id, "prn").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;  // left over from a lost counter: take the next number
        if (fd < 0) return 0;                     // the printer was removed meanwhile

        JobInfo2 job;
        job.jobId = id;
        job.documentName = doc.docName;
        job.dataType = doc.dataType.empty() ? wstring(u"RAW") : doc.dataType;
        job.status = JOB_STATUS_SPOOLING;
        job.devMode = doc.devMode;
        // The job's own settings are written before its record, so a listed job always has them.
        std::string_view settings(reinterpret_cast<const char*>(doc.devMode.data()), doc.devMode.size());
        // The mark stays until the document ends or the process does: a job whose record says it
        // is spooling but has no mark was left behind.
        bool recorded = posix::markInUse(fd) && posix::lockFile(fd) &&
                        (settings.empty() || posix::createNewFile(jobFile(folder_, id, "devmode"), settings) == 0) &&
                        writeJob(folder_, job);
        if (!recorded) {
            ::unlink(jobFile(folder_, id, "job").c_str());
            ::unlink(jobFile(folder_, id, "devmode").c_str());
            ::unlink(jobFile(folder_, id, "prn").c_str());
            ::close(fd);
            return 0;
        }
        ::flock(fd, LOCK_UN);
        dataFd_ = fd;
        jobId_ = id;
        pages_ = 0;
        inPage_ = false;
        writeFailed_ = false;
        return id;
    }
    return 0;
}

bool EmbeddedPrinter::startPagePrinter() {
    if (dataFd_ < 0 || inPage_) return false;
    inPage_ = true;
    ++pages_;
    return true;
}

bool EmbeddedPrinter::writePrinter(const void* bytes, std::uint32_t size, std::uint32_t& written) {
    written = 0;
    if (dataFd_ < 0) return false;
    // The data file grows by whole blocks only: the caller's chunks fill the block, the rest waits.
    const char* data = static_cast<const char*>(bytes);
    while (written < size) {
        std::size_t left = size - written;
        if (pending_.empty() && left >= pendingBytes) {
            std::size_t blocks = left - left % pendingBytes;
            if (!append(data + written, blocks)) return false;
            written += static_cast<std::uint32_t>(blocks);
            continue;
        }
        if (pending_.capacity() < pendingBytes) pending_.reserve(pendingBytes);
        std::size_t take = std::min(left, pendingBytes - pending_.size());
        pending_.insert(pending_.end(), data + written, data + written + take);
        written += static_cast<std::uint32_t>(take);
        if (pending_.size() == pendingBytes && !flushPending()) return false;
    }
    return true;
}

bool EmbeddedPrinter::writeFromFile(ReadableFile& file, std::size_t pieceBytes) {
    auto* local = dynamic_cast<MachineReadableFile*>(&file);
    if (dataFd_ < 0 || !local) return PrinterHandle::writeFromFile(file, pieceBytes);
    if (!flushPending()) return false;
    // The kernel copies from file to file; where it cannot (another kind of file system, an old
    // kernel) the bytes go through one buffer of ours, read straight into it and written from it.
    const int from = local->descriptor();
    for (bool copied = false;;) {
        ssize_t n = ::copy_file_range(from, nullptr, dataFd_, nullptr, std::size_t{1} << 30, 0);
        if (n > 0) {
            copied = true;
            continue;
        }
        // The end, also of a file that grew meanwhile. Nothing at all may also be a file whose
        // size says 0 (/proc, say): that one is read.
        if (n == 0 && copied) return true;
        if (n == 0) break;
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF) break;
        writeFailed_ = true;
        return false;
    }
    std::vector<char> buffer(pendingBytes);
    long long n;
    while ((n = local->read(buffer.data(), buffer.size())) > 0)
        if (!append(buffer.data(), static_cast<std::size_t>(n))) return false;
    return n == 0;
}

bool EmbeddedPrinter::endPagePrinter() {
    if (!inPage_) return false;
    inPage_ = false;
    return true;
}

bool EmbeddedPrinter::endDocPrinter() {
    return dataFd_ >= 0 && endDocument();
}

std::int32_t EmbeddedPrinter::documentProperties(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                                std::uint32_t mode) {
    if (!record()) return -1;
    // A printer added before it had settings of its own gets the defaults a new one would.
    // Read only when it can be settings at all: a link or a file larger than any settings is not.
    std::vector<std::uint8_t> stored = bytesOf(posix::readOwnFile(settingsFile(folder_), driver_settings::maxSize));
    if (!isDriverSettings(stored)) stored = makeDriverSettings(name_, paperA4);
    return answerDocumentProperties(stored, output, input, mode);
}

bool EmbeddedPrinter::setPrinterSettings(std::span<const std::uint8_t> settings) {
    if (!isDriverSettings(settings)) return false;
    SpoolerLock lock;
    if (!lock.held() || !record()) return false;
    return posix::replaceFile(settingsFile(folder_).string(),
                              std::string_view(reinterpret_cast<const char*>(settings.data()), settings.size()), true);
}

// Administration of the embedded spooler's printers (EmbeddedSpoolerAdmin), beside the spooler's files.

SpoolerChange EmbeddedSpoolerAdmin::addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) {
    if (name.empty()) return SpoolerChange::failed;
    SpoolerLock lock;
    if (!lock.held()) return SpoolerChange::failed;
    for (const auto& p : listPrinters())
        if (p.info.printerName == name) return SpoolerChange::nameInUse;
    // A new folder number, never one of a removed printer: a handle that outlived its printer
    // can never reach another.
    fs::path folder;
    int made = -1;
    for (int attempt = 0; attempt < 1000 && made != 0; ++attempt) {
        folder = spoolRoot() / std::to_string(lock.takeNumber(SpoolerLock::printer));
        made = ::mkdir(folder.c_str(), 0777);
        if (made != 0 && errno != EEXIST) return SpoolerChange::failed;
    }
    if (made != 0) return SpoolerChange::failed;
    std::error_code ec;
    PrinterInfo2 info;
    info.printerName = wstring(name);
    info.driverName = wstring(driverName);
    info.portName = wstring(portName);
    std::vector<std::uint8_t> settings = makeDriverSettings(name, paperA4);
    if (posix::createNewFile(settingsFile(folder).string(),
                             std::string_view(reinterpret_cast<const char*>(settings.data()), settings.size())) != 0 ||
        !QueueCountFile::create(folder) || !writePrinterRecord(folder, info)) {
        fs::remove_all(folder, ec);
        return SpoolerChange::failed;
    }
    return SpoolerChange::done;
}

SpoolerChange EmbeddedSpoolerAdmin::removePrinter(wstring_view name) {
    SpoolerLock lock;
    if (!lock.held()) return SpoolerChange::failed;
    auto p = findPrinter(name);
    if (!p) return SpoolerChange::noPrinter;
    // Renamed first, so that nobody sees half a printer while its queue is deleted.
    fs::path gone = p->folder;
    gone += ".removed";
    std::error_code ec;
    fs::remove_all(gone, ec);
    if (::rename(p->folder.c_str(), gone.c_str()) != 0) return SpoolerChange::failed;
    fs::remove_all(gone, ec);
    return SpoolerChange::done;
}

SpoolerChange EmbeddedSpoolerAdmin::setPrinterStatus(wstring_view name, std::uint32_t status) {
    SpoolerLock lock;
    if (!lock.held()) return SpoolerChange::failed;
    auto p = findPrinter(name);
    if (!p) return SpoolerChange::noPrinter;
    p->info.status = status;
    return writePrinterRecord(p->folder, p->info) ? SpoolerChange::done : SpoolerChange::failed;
}

SpoolerChange EmbeddedSpoolerAdmin::setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) {
    auto p = findPrinter(name);
    if (!p) return SpoolerChange::noPrinter;
    // The job's lock is on its data file, whose inode stays while the record is replaced.
    posix::UniqueFd fd(jobId == 0 ? -1 : ::open(jobFile(p->folder, jobId, "prn").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) return SpoolerChange::noJob;
    SpoolerChange result = SpoolerChange::failed;
    if (posix::lockFile(fd.get())) {
        auto job = readJob(p->folder, jobId, fd.get());
        if (!job) {
            result = SpoolerChange::noJob;
        } else {
            job->status = status;
            if (writeJob(p->folder, *job)) result = SpoolerChange::done;
        }
    }
    return result;
}

wstring EmbeddedSpoolerAdmin::jobDataPath(wstring_view name, std::uint32_t jobId) {
    auto p = findPrinter(name);
    if (!p || jobId == 0 || !readJob(p->folder, jobId)) return {};
    return fromUtf8(jobFile(p->folder, jobId, "prn").string());
}

wstring EmbeddedSpoolerAdmin::spoolFolder() { return fromUtf8((spoolRoot() / "").string()); }

}  // namespace qmx
