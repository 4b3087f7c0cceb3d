#include "platform/EmbeddedSpooler.h"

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

#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/PosixFiles.h"
#include "platform/RecordFile.h"

QMX4_DEFINE_PORT(qmx::Spooler, Spooler)

namespace qmx {

namespace fs = std::filesystem;

std::unique_ptr<Spooler> Spooler::makeDefault() { return std::make_unique<EmbeddedSpooler>(); }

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
    SpoolerLock() {
        fs::path file = spoolRoot() / "spooler.lock";
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno == ENOENT) {  // a new spooler
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        }
        if (fd_ >= 0 && !posix::lockFile(fd_)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~SpoolerLock() {
        if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
    }
    SpoolerLock(const SpoolerLock&) = delete;
    SpoolerLock& operator=(const SpoolerLock&) = delete;

    bool held() const { return fd_ >= 0; }

    enum Counter { job, printer };

    // The next number of a job or of a printer folder (1 on a new spooler). The lock file holds
    // both counters, "JOB PRINTER", always written at the same width (so it is never truncated);
    // each moves on, so no number is handed out twice.
    std::uint32_t takeNumber(Counter which) {
        char text[counterLine + 1] = {};
        ssize_t n = ::pread(fd_, text, counterLine, 0);
        std::string_view all(text, n > 0 ? static_cast<std::size_t>(n) : 0);
        std::size_t blank = all.find(' ');
        std::uint32_t next[2] = {recordNumber(std::string(all.substr(0, blank))),
                                 blank == std::string_view::npos ? 0 : recordNumber(std::string(all.substr(blank + 1, 10)))};
        // A counter that was lost goes on from what the spool folder holds, so numbers are not reused.
        if (next[which] == 0) next[which] = highestInUse(which == job) + 1;
        std::uint32_t number = std::max<std::uint32_t>(next[which], 1);
        next[which] = number == UINT32_MAX ? 1 : number + 1;
        std::string line = nformat("%010lu %010lu\n", next[job], next[printer]);
        [[maybe_unused]] ssize_t w = ::pwrite(fd_, line.data(), line.size(), 0);
        // A lost counter only costs a retry: job files and printer folders are created exclusively.
        return number;
    }

private:
    static constexpr std::size_t counterLine = 22;
    int fd_ = -1;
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

fs::path jobFile(const fs::path& folder, std::uint32_t id, const char* extension) {
    return folder / nformat("%08lu.%s", id, extension);
}

// The job numbers of a printer's queue, in queue order.
std::vector<std::uint32_t> queuedJobs(const fs::path& folder) {
    std::vector<std::uint32_t> ids;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".job") continue;
        if (std::uint32_t id = numberOf(it->path().stem().string())) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A job's record is written over in place, guarded by the job's lock: a flock on its data file.
// Writers hold it exclusively, readers shared, so nobody reads half a record. `lockedData`: the
// caller's open data file, through which it holds the lock already.
std::optional<JobInfo2> readJob(const fs::path& folder, std::uint32_t id, int lockedData = -1) {
    int fd = lockedData;
    if (fd < 0) {
        fd = ::open(jobFile(folder, id, "prn").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
    }
    std::optional<Record> record;
    if (fd == lockedData || posix::lockFile(fd, true)) record = readRecord(jobFile(folder, id, "job"));
    struct stat st {};
    bool sized = ::fstat(fd, &st) == 0;
    if (fd != lockedData) ::close(fd);
    if (!record) return std::nullopt;

    JobInfo2 job;
    job.jobId = id;
    job.documentName = fromUtf8((*record)["document"]);
    job.dataType = fromUtf8((*record)["datatype"]);
    job.status = recordNumber((*record)["status"]);
    job.totalPages = recordNumber((*record)["pages"]);
    if (sized) job.size = static_cast<std::uint64_t>(st.st_size);
    return job;
}

// For the holder of the job's lock only.
bool writeJob(const fs::path& folder, const JobInfo2& job) {
    return writeRecordInPlace(jobFile(folder, job.jobId, "job"), {{"document", toUtf8(job.documentName)},
                                                                  {"datatype", toUtf8(job.dataType)},
                                                                  {"pages", std::to_string(job.totalPages)},
                                                                  {"status", hex(job.status)}});
}

// Small writes are gathered into blocks of this size before they go to the data file: a job's
// bytes arrive in chunks of a few kilobytes, and the file system takes whole blocks much faster.
constexpr std::size_t pendingBytes = 128 * 1024;

class EmbeddedPrinter;
bool endDocument(EmbeddedPrinter& printer);

class EmbeddedPrinter : public PrinterHandle {
public:
    EmbeddedPrinter(fs::path folder, wstring name) : folder(std::move(folder)), name(std::move(name)) {}
    ~EmbeddedPrinter() override {
        if (dataFd >= 0) endDocument(*this);
    }

    // The printer's record, as long as the folder still holds the printer that was opened.
    std::optional<PrinterInfo2> record() const {
        auto info = readPrinterRecord(folder);
        if (info && info->printerName != name) info.reset();
        return info;
    }

    const fs::path folder;
    const wstring name;
    // The open document, if any.
    int dataFd = -1;
    std::uint32_t jobId = 0;
    std::uint32_t pages = 0;
    bool inPage = false;
    bool writeFailed = false;
    std::vector<char> pending;  // accepted bytes not yet in the data file
};

// Appends the bytes to the job's data file; a failure marks the job.
bool writeAll(EmbeddedPrinter& p, const char* data, std::size_t size) {
    if (posix::writeAll(p.dataFd, data, size)) return true;
    p.writeFailed = true;
    return false;
}

bool flushPending(EmbeddedPrinter& p) {
    bool ok = writeAll(p, p.pending.data(), p.pending.size());
    p.pending.clear();
    return ok;
}

bool endDocument(EmbeddedPrinter& p) {
    p.inPage = false;
    flushPending(p);
    p.pending = {};
    bool complete = !p.writeFailed;

    std::optional<JobInfo2> job;
    if (posix::lockFile(p.dataFd)) job = readJob(p.folder, p.jobId, p.dataFd);
    bool recorded = false;
    if (job) {  // else the printer was removed meanwhile
        job->totalPages = p.pages;
        job->status &= ~JOB_STATUS_SPOOLING;
        // A job that lost bytes must not look printable.
        if (!complete) job->status |= JOB_STATUS_ERROR;
        recorded = writeJob(p.folder, *job);
    }
    ::close(p.dataFd);  // releases the job's lock
    p.dataFd = -1;
    return recorded && complete;
}

EmbeddedPrinter* embedded(PrinterHandle& printer) { return dynamic_cast<EmbeddedPrinter*>(&printer); }

}  // namespace

bool EmbeddedSpooler::enumPrinters(std::uint32_t flags, std::vector<PrinterInfo2>& printers) {
    printers.clear();
    // The embedded machine has local printers only, no connections to other machines.
    if (!(flags & PRINTER_ENUM_LOCAL)) return true;
    for (auto& p : listPrinters()) {
        p.info.jobCount = static_cast<std::uint32_t>(queuedJobs(p.folder).size());
        printers.push_back(std::move(p.info));
    }
    return true;
}

std::unique_ptr<PrinterHandle> EmbeddedSpooler::openPrinter(wstring_view name) {
    auto entry = findPrinter(name);
    if (!entry) return nullptr;
    return std::make_unique<EmbeddedPrinter>(entry->folder, wstring(name));
}

bool EmbeddedSpooler::getPrinter(PrinterHandle& printer, PrinterInfo2& info) {
    EmbeddedPrinter* p = embedded(printer);
    if (!p) return false;
    auto record = p->record();
    if (!record) return false;
    info = std::move(*record);
    info.jobCount = static_cast<std::uint32_t>(queuedJobs(p->folder).size());
    return true;
}

bool EmbeddedSpooler::enumJobs(PrinterHandle& printer, std::uint32_t firstJob, std::uint32_t count,
                               std::vector<JobInfo2>& jobs) {
    jobs.clear();
    EmbeddedPrinter* p = embedded(printer);
    if (!p || !p->record()) return false;
    std::vector<std::uint32_t> ids = queuedJobs(p->folder);
    for (std::size_t i = firstJob; i < ids.size() && jobs.size() < count; ++i) {
        // A job removed while the queue is read is simply not listed.
        if (auto job = readJob(p->folder, ids[i])) jobs.push_back(std::move(*job));
    }
    return true;
}

std::uint32_t EmbeddedSpooler::startDocPrinter(PrinterHandle& printer, const DocInfo1& doc) {
    EmbeddedPrinter* p = embedded(printer);
    // A job starts only while the folder still holds the printer that was opened.
    if (!p || p->dataFd >= 0 || !p->record()) return 0;

    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::uint32_t id = 0;
        {
            SpoolerLock lock;
            if (!lock.held()) return 0;
            id = lock.takeNumber(SpoolerLock::job);
        }
        int fd = ::open(jobFile(p->folder, id, "prn").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;  // left over from a lost counter: take the next number
        if (fd < 0) return 0;                     // the printer was removed meanwhile

        JobInfo2 job;
        job.jobId = id;
        job.documentName = doc.docName;
        job.dataType = doc.dataType.empty() ? wstring(u"RAW") : doc.dataType;
        job.status = JOB_STATUS_SPOOLING;
        bool recorded = posix::lockFile(fd) && writeJob(p->folder, job);
        if (!recorded) {
            ::unlink(jobFile(p->folder, id, "job").c_str());
            ::unlink(jobFile(p->folder, id, "prn").c_str());
            ::close(fd);
            return 0;
        }
        ::flock(fd, LOCK_UN);
        p->dataFd = fd;
        p->jobId = id;
        p->pages = 0;
        p->inPage = false;
        p->writeFailed = false;
        return id;
    }
    return 0;
}

bool EmbeddedSpooler::startPagePrinter(PrinterHandle& printer) {
    EmbeddedPrinter* p = embedded(printer);
    if (!p || p->dataFd < 0 || p->inPage) return false;
    p->inPage = true;
    ++p->pages;
    return true;
}

bool EmbeddedSpooler::writePrinter(PrinterHandle& printer, const void* bytes, std::uint32_t size,
                                   std::uint32_t& written) {
    written = 0;
    EmbeddedPrinter* p = embedded(printer);
    if (!p || p->dataFd < 0) return false;
    // The data file grows by whole blocks only: the caller's chunks fill the block, the rest waits.
    const char* data = static_cast<const char*>(bytes);
    while (written < size) {
        std::size_t left = size - written;
        if (p->pending.empty() && left >= pendingBytes) {
            std::size_t blocks = left - left % pendingBytes;
            if (!writeAll(*p, data + written, blocks)) return false;
            written += static_cast<std::uint32_t>(blocks);
            continue;
        }
        if (p->pending.capacity() < pendingBytes) p->pending.reserve(pendingBytes);
        std::size_t take = std::min(left, pendingBytes - p->pending.size());
        p->pending.insert(p->pending.end(), data + written, data + written + take);
        written += static_cast<std::uint32_t>(take);
        if (p->pending.size() == pendingBytes && !flushPending(*p)) return false;
    }
    return true;
}

bool EmbeddedSpooler::endPagePrinter(PrinterHandle& printer) {
    EmbeddedPrinter* p = embedded(printer);
    if (!p || !p->inPage) return false;
    p->inPage = false;
    return true;
}

bool EmbeddedSpooler::endDocPrinter(PrinterHandle& printer) {
    EmbeddedPrinter* p = embedded(printer);
    return p && p->dataFd >= 0 && endDocument(*p);
}

SpoolerChange EmbeddedSpooler::addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) {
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
    if (!writePrinterRecord(folder, info)) {
        fs::remove_all(folder, ec);
        return SpoolerChange::failed;
    }
    return SpoolerChange::done;
}

SpoolerChange EmbeddedSpooler::removePrinter(wstring_view name) {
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

SpoolerChange EmbeddedSpooler::setPrinterStatus(wstring_view name, std::uint32_t status) {
    SpoolerLock lock;
    if (!lock.held()) return SpoolerChange::failed;
    auto p = findPrinter(name);
    if (!p) return SpoolerChange::noPrinter;
    p->info.status = status;
    return writePrinterRecord(p->folder, p->info) ? SpoolerChange::done : SpoolerChange::failed;
}

SpoolerChange EmbeddedSpooler::setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) {
    auto p = findPrinter(name);
    if (!p) return SpoolerChange::noPrinter;
    // The job's lock is on its data file, whose inode stays while the record is replaced.
    int fd = jobId == 0 ? -1 : ::open(jobFile(p->folder, jobId, "prn").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SpoolerChange::noJob;
    SpoolerChange result = SpoolerChange::failed;
    if (posix::lockFile(fd)) {
        auto job = readJob(p->folder, jobId, fd);
        if (!job) {
            result = SpoolerChange::noJob;
        } else {
            job->status = status;
            if (writeJob(p->folder, *job)) result = SpoolerChange::done;
        }
    }
    ::close(fd);
    return result;
}

wstring EmbeddedSpooler::jobDataPath(wstring_view name, std::uint32_t jobId) {
    auto p = findPrinter(name);
    if (!p || jobId == 0 || !readJob(p->folder, jobId)) return {};
    return fromUtf8(jobFile(p->folder, jobId, "prn").string());
}

wstring EmbeddedSpooler::spoolFolder() { return fromUtf8((spoolRoot() / "").string()); }

}  // namespace qmx
