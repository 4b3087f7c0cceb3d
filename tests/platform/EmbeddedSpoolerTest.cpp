// The embedded machine's print spooler: printers, raw documents and queues kept in files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/embedded/EmbeddedSpooler.h"
#include "PrinterSettings.h"
#include "platform/ports/DriverSettings.h"
#include "platform/ports/MessageBox.h"
#include "support/TempMachine.h"

using namespace qmx;
namespace fs = std::filesystem;
using namespace qmx::test;

namespace {

const std::u16string printerName = u"Mutoh VJ-1618 QMX4";

// Fixture: machine is declared before spooler, so it is built first and destroyed last, and SetUp
// runs once both exist. The printer added there is the only one at the start of each test, and its
// queue is the folder PRINTERS/1 that later tests write into.
class EmbeddedSpoolerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(printerName, u"Mutoh VJ-1618 QMX4", u"USB001"), SpoolerChange::done); }

    // Opens a new handle and asks for jobs from index 0, with a count of 100000 that is far above
    // any queue built here. A failed open or enumeration is an EXPECT failure and returns an empty
    // list.
    std::vector<JobInfo2> queue(const std::u16string& name = printerName) {
        std::vector<JobInfo2> jobs;
        auto printer = spooler.openPrinter(name);
        EXPECT_TRUE(printer && printer->enumJobs(0, 100000, jobs));
        return jobs;
    }

    // Sends the bytes as one document in writes of `chunk` bytes; the job's id.
    std::uint32_t send(const std::string& bytes, std::size_t chunk, const std::u16string& name = printerName) {
        auto printer = spooler.openPrinter(name);
        // Returns 0 when the printer cannot be opened, which is the same value startDocPrinter
        // gives for a refused document, so callers treat it as no job.
        if (!printer) return 0;
        std::uint32_t id = printer->startDocPrinter({u"doc", u"RAW"});
        EXPECT_TRUE(printer->startPagePrinter());
        // Example: 25 bytes in chunks of 10 gives writes of 10, 10 and 5. Empty bytes give no
        // writes but still one page and one ended document.
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            std::uint32_t n = static_cast<std::uint32_t>(std::min(chunk, bytes.size() - at)), written = 0;
            EXPECT_TRUE(printer->writePrinter(bytes.data() + at, n, written));
            EXPECT_EQ(written, n);
        }
        EXPECT_TRUE(printer->endPagePrinter());
        EXPECT_TRUE(printer->endDocPrinter());
        return id;
    }

    // Reads the spooled data file that the admin names for the job. The name is empty for an
    // unknown job.
    std::string jobBytes(std::uint32_t id, const std::u16string& name = printerName) {
        return readText(toUtf8(EmbeddedSpoolerAdmin().jobDataPath(name, id)));
    }

    TempMachine machine;
    EmbeddedSpooler spooler;
};

// Deterministic bytes that differ with size and seed. Byte i is (i*131 + seed*7919) >> 3,
// truncated to a char. For example, seed 0 and i = 8 gives 1048 >> 3 = 131.
std::string pattern(std::size_t size, unsigned seed) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + seed * 7919) >> 3);
    return s;
}

}  // namespace

TEST_F(EmbeddedSpoolerTest, PrintersWithAnyNameAreAddedListedAndRemoved) {
    // The name mixes non-ASCII letters, quotes, slashes, backslashes, a newline and '='. The test
    // checks that it comes back unchanged from the printer list.
    const std::u16string odd = u"Büro \"Drucker\" 2/3 \\\\srv\\q\nzweite Zeile = ja";
    EXPECT_EQ(EmbeddedSpoolerAdmin().addPrinter(odd, u"drv \"x\"", u"LPT1:"), SpoolerChange::done);
    // The same name is refused as nameInUse even with another driver and port. An empty name is
    // failed (next line).
    EXPECT_EQ(EmbeddedSpoolerAdmin().addPrinter(odd, u"other", u"COM1:"), SpoolerChange::nameInUse);
    EXPECT_EQ(EmbeddedSpoolerAdmin().addPrinter(u"", u"drv", u"LPT1:"), SpoolerChange::failed);

    std::vector<PrinterInfo2> printers;
    ASSERT_TRUE(spooler.enumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, printers));
    // Printers are listed in the order they were added, the fixture's first.
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].printerName, printerName);
    EXPECT_EQ(printers[1].printerName, odd);
    EXPECT_EQ(printers[1].driverName, u"drv \"x\"");
    EXPECT_EQ(printers[1].portName, u"LPT1:");
    // Asking only for connections lists nothing, since every printer here is local.
    ASSERT_TRUE(spooler.enumPrinters(PRINTER_ENUM_CONNECTIONS, printers));
    EXPECT_TRUE(printers.empty());

    EXPECT_EQ(EmbeddedSpoolerAdmin().setPrinterStatus(odd, PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_OFFLINE), SpoolerChange::done);
    auto printer = spooler.openPrinter(odd);
    ASSERT_TRUE(printer);
    PrinterInfo2 info;
    ASSERT_TRUE(printer->getPrinter(info));
    // The status reads back as the OR of the two flags set above.
    EXPECT_EQ(info.status, 0x90u);

    // A prefix of a name does not open the printer.
    EXPECT_FALSE(spooler.openPrinter(u"Büro"));  // names are whole and exact
    EXPECT_EQ(EmbeddedSpoolerAdmin().removePrinter(odd), SpoolerChange::done);
    EXPECT_EQ(EmbeddedSpoolerAdmin().removePrinter(odd), SpoolerChange::noPrinter);
    EXPECT_FALSE(spooler.openPrinter(odd));
    // A handle opened before its printer was removed fails getPrinter, and startDocPrinter returns
    // 0.
    EXPECT_FALSE(printer->getPrinter(info));  // the handle outlived its printer
    EXPECT_EQ(printer->startDocPrinter({u"doc", u"RAW"}), 0u);
}

TEST_F(EmbeddedSpoolerTest, DocumentKeepsEveryByteItsPagesAndItsName) {
    // Chunks smaller than, around and larger than what the spooler gathers before writing.
    for (std::size_t chunk : {std::size_t(1), std::size_t(10000), std::size_t(131071), std::size_t(400000)}) {
        // 1000003 is a multiple of none of the chunks. It gives a last write of 3 bytes for chunk
        // 10000, 82506 for 131071 and 200003 for 400000. The seed differs per chunk, so no two
        // jobs hold the same bytes.
        std::string bytes = pattern(1000003, static_cast<unsigned>(chunk));
        std::uint32_t id = send(bytes, chunk);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(jobBytes(id), bytes) << "chunk " << chunk;
    }
    auto jobs = queue();
    // Jobs are listed in creation order with rising ids.
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].documentName, u"doc");
    EXPECT_EQ(jobs[0].dataType, u"RAW");
    EXPECT_EQ(jobs[0].totalPages, 1u);
    EXPECT_EQ(jobs[0].size, 1000003u);
    // Status 0 once the document has ended: the spooling flag is gone.
    EXPECT_EQ(jobs[0].status, 0u);
    EXPECT_LT(jobs[0].jobId, jobs[3].jobId);

    // A window of the queue, as the printer's job count asks for it.
    auto printer = spooler.openPrinter(printerName);
    PrinterInfo2 info;
    ASSERT_TRUE(printer->getPrinter(info));
    EXPECT_EQ(info.jobCount, 4u);
    std::vector<JobInfo2> window;
    // The first argument is the index of the first job and the second is a count, so 1 and 2 give
    // the second and third jobs.
    ASSERT_TRUE(printer->enumJobs(1, 2, window));
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window[0].jobId, jobs[1].jobId);
    EXPECT_EQ(window[1].jobId, jobs[2].jobId);
}

// A whole file goes into the job after what was written before it, by the kernel's copy or, for
// a file that reports no size (/proc), read and written.
TEST_F(EmbeddedSpoolerTest, AFileIsAddedToTheDocumentWholeAfterTheBytesBeforeIt) {
    // The file is 300000 bytes, larger than the 10000 passed to writeFromFile.
    const std::string big = pattern(300000, 3);
    writeText(machine.root() / "big.prn", big);
    const std::string cmdline = readText("/proc/self/cmdline");
    for (const std::string& file : {(machine.root() / "big.prn").string(), std::string("/proc/self/cmdline")}) {
        auto printer = spooler.openPrinter(printerName);
        ASSERT_TRUE(printer);
        std::uint32_t id = printer->startDocPrinter({u"doc", u"RAW"});
        ASSERT_NE(id, 0u);
        ASSERT_TRUE(printer->startPagePrinter());
        std::uint32_t written = 0;
        ASSERT_TRUE(printer->writePrinter("head", 4, written));
        auto source = FilesPort::current().openRegularFile(fromUtf8(file));
        ASSERT_TRUE(source) << file;
        EXPECT_TRUE(printer->writeFromFile(*source, 10000)) << file;
        EXPECT_TRUE(printer->endPagePrinter());
        EXPECT_TRUE(printer->endDocPrinter());
        // The job holds the four bytes written before the file, followed by the whole file.
        EXPECT_EQ(jobBytes(id), "head" + (file.ends_with("big.prn") ? big : cmdline)) << file;
    }
}

TEST_F(EmbeddedSpoolerTest, CallsOutOfOrderAreRefused) {
    auto printer = spooler.openPrinter(printerName);
    ASSERT_TRUE(printer);
    std::uint32_t written = 7;
    // Before any document, writePrinter fails and resets written from 7 to 0.
    EXPECT_FALSE(printer->writePrinter("x", 1, written));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(printer->startPagePrinter());
    EXPECT_FALSE(printer->endDocPrinter());

    // An empty data type is accepted and stored as RAW (checked below).
    ASSERT_NE(printer->startDocPrinter({u"doc", u""}), 0u);
    // A second document while one is open is refused with id 0.
    EXPECT_EQ(printer->startDocPrinter({u"second", u"RAW"}), 0u);
    // endPage with no page open fails, and so does a second startPage while a page is open.
    EXPECT_FALSE(printer->endPagePrinter());
    EXPECT_TRUE(printer->startPagePrinter());
    EXPECT_FALSE(printer->startPagePrinter());
    EXPECT_TRUE(printer->endPagePrinter());
    EXPECT_TRUE(printer->startPagePrinter());
    EXPECT_TRUE(printer->endDocPrinter());  // ends the open page too

    auto jobs = queue();
    ASSERT_EQ(jobs.size(), 1u);
    // Two pages: one ended by endPagePrinter and one by endDocPrinter.
    EXPECT_EQ(jobs[0].totalPages, 2u);
    EXPECT_EQ(jobs[0].dataType, u"RAW");  // the default data type
}

TEST_F(EmbeddedSpoolerTest, JobStatusFollowsSpoolingAndAdministration) {
    auto printer = spooler.openPrinter(printerName);
    std::uint32_t id = printer->startDocPrinter({u"doc", u"RAW"});
    std::uint32_t written = 0;
    // The write succeeds with a document open and no page started.
    ASSERT_TRUE(printer->writePrinter("abc", 3, written));
    EXPECT_EQ(queue()[0].status, JOB_STATUS_SPOOLING);

    // Set while the job spools: kept when the document ends.
    EXPECT_EQ(EmbeddedSpoolerAdmin().setJobStatus(printerName, id, JOB_STATUS_PAUSED | JOB_STATUS_SPOOLING), SpoolerChange::done);
    // An unknown id on a known printer gives noJob, and an unknown printer gives noPrinter.
    EXPECT_EQ(EmbeddedSpoolerAdmin().setJobStatus(printerName, id + 1, 0), SpoolerChange::noJob);
    EXPECT_EQ(EmbeddedSpoolerAdmin().setJobStatus(u"nobody", id, 0), SpoolerChange::noPrinter);
    printer.reset();  // closing the printer ends its document
    auto jobs = queue();
    ASSERT_EQ(jobs.size(), 1u);
    // Paused is kept, while spooling is cleared when the document ends.
    EXPECT_EQ(jobs[0].status, JOB_STATUS_PAUSED);
    EXPECT_EQ(jobBytes(id), "abc");
    // An unknown job has an empty data path.
    EXPECT_EQ(EmbeddedSpoolerAdmin().jobDataPath(printerName, id + 1), u"");
}

TEST_F(EmbeddedSpoolerTest, JobsWrittenAtOnceNeverShareAFile) {
    constexpr int threads = 24;
    std::vector<std::uint32_t> ids(threads);
    std::vector<std::thread> pool;
    // Each thread sends 200000 + t bytes, so a job's size tells which thread wrote it. All threads
    // share the fixture's spooler through send.
    for (int t = 0; t < threads; ++t) pool.emplace_back([&, t] { ids[t] = send(pattern(200000 + t, t), 10000); });
    for (auto& t : pool) t.join();

    std::sort(ids.begin(), ids.end());
    // After sorting, adjacent_find finding nothing means the ids are unique. A nonzero first id
    // means none is 0.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids[0], 0u);
    for (const JobInfo2& job : queue()) {
        // Size minus 200000 gives the thread index, whose pattern the job's bytes must match.
        int t = static_cast<int>(job.size) - 200000;
        ASSERT_TRUE(t >= 0 && t < threads);
        EXPECT_EQ(jobBytes(job.jobId), pattern(200000 + t, t));
    }
    EXPECT_EQ(queue().size(), std::size_t(threads));
}

TEST_F(EmbeddedSpoolerTest, LostJobCounterDoesNotOverwriteAJob) {
    std::uint32_t first = send("first", 10);
    // An empty lock file loses the job counter kept there. The second job must still get a new id
    // and leave the first job's data intact.
    writeText(machine.root() / "Windows/System32/spool/PRINTERS/spooler.lock", "");
    std::uint32_t second = send("second", 10);
    EXPECT_NE(first, second);
    EXPECT_EQ(jobBytes(first), "first");
    EXPECT_EQ(jobBytes(second), "second");
}

TEST_F(EmbeddedSpoolerTest, RemovingAPrinterRemovesItsQueue) {
    send("bytes", 5);
    fs::path data = toUtf8(EmbeddedSpoolerAdmin().jobDataPath(printerName, queue()[0].jobId));
    ASSERT_TRUE(fs::exists(data));
    EXPECT_EQ(EmbeddedSpoolerAdmin().removePrinter(printerName), SpoolerChange::done);
    // Removing the printer deletes its job data file along with it.
    EXPECT_FALSE(fs::exists(data));

    // A printer added again is a new one with an empty queue.
    EXPECT_EQ(EmbeddedSpoolerAdmin().addPrinter(printerName, u"drv", u"USB001"), SpoolerChange::done);
    EXPECT_TRUE(queue().empty());
}

// The record in folder 1, the fixture printer's, is replaced by text that does not parse.
TEST_F(EmbeddedSpoolerTest, DamagedPrinterRecordIsNoPrinter) {
    writeText(machine.root() / "Windows/System32/spool/PRINTERS/1/printer.txt", "garbage\n\x01\x02");
    std::vector<PrinterInfo2> printers;
    ASSERT_TRUE(spooler.enumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, printers));
    EXPECT_TRUE(printers.empty());
    // An empty name opens nothing.
    EXPECT_EQ(spooler.openPrinter(u""), nullptr);
}

TEST_F(EmbeddedSpoolerTest, AHandleToARemovedPrinterNeverReachesAnother) {
    ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(u"Old", u"drv", u"USB002"), SpoolerChange::done);
    auto stale = spooler.openPrinter(u"Old");
    ASSERT_NE(stale, nullptr);
    ASSERT_EQ(EmbeddedSpoolerAdmin().removePrinter(u"Old"), SpoolerChange::done);
    // With the counters lost, the new printer may get the old one's folder.
    writeText(machine.root() / "Windows/System32/spool/PRINTERS/spooler.lock", "garbage");
    ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(u"New", u"drv", u"USB003"), SpoolerChange::done);
    // The old handle stays refused even though a new printer may now use the same folder.
    EXPECT_EQ(stale->startDocPrinter({u"doc", u"RAW"}), 0u);
    EXPECT_TRUE(queue(u"New").empty());
    // Job numbers go on from the jobs the spool folder holds.
    std::uint32_t first = send("a", 1);
    writeText(machine.root() / "Windows/System32/spool/PRINTERS/spooler.lock", "garbage");
    // The new printer's job gets an id above the one the fixture printer's job got, so job numbers
    // run across the spool folder, not per printer.
    EXPECT_GT(send("b", 1, u"New"), first);
}

// A run killed while it wrote a job leaves the job spooling with no writer behind it: the next look
// at the queue fails it, while a job whose writer is alive keeps spooling.
TEST_F(EmbeddedSpoolerTest, AJobLeftSpoolingByAWriterThatIsGoneIsMarkedAsFailed) {
    fs::path folder = machine.root() / "Windows/System32/spool/PRINTERS/1";
    // A planted job 7 whose record marks it as spooling, with no live writer.
    writeText(folder / "00000007.prn", "half a job");
    writeText(folder / "00000007.job", "document=doc\ndatatype=RAW\npages=0\nstatus=0x00000008\n");
    auto printer = spooler.openPrinter(printerName);
    // This document stays open, so its job is spooling with a live writer.
    std::uint32_t alive = printer->startDocPrinter({u"doc", u"RAW"});

    auto jobs = queue();
    ASSERT_EQ(jobs.size(), 2u);
    // The planted job is listed first and the live job second.
    EXPECT_EQ(jobs[0].jobId, 7u);
    EXPECT_EQ(jobs[0].status, JOB_STATUS_ERROR);
    EXPECT_EQ(jobs[1].jobId, alive);
    EXPECT_EQ(jobs[1].status, JOB_STATUS_SPOOLING);
    EXPECT_NE(readText(folder / "00000007.job").find("status=0x00000002"), std::string::npos);  // kept so
}

// Files planted in the spool folder (other users may write there) are never written through, and
// nothing that is not a regular file is waited on.
TEST_F(EmbeddedSpoolerTest, LinksAndPipesInTheSpoolFolderAreNeverFollowedOrWaitedOn) {
    fs::path spool = machine.root() / "Windows/System32/spool/PRINTERS";
    fs::path victim = machine.root() / "victim.txt";
    writeText(victim, "precious");
    // The next job's record and the lock file: links to the victim.
    EXPECT_EQ(send("first", 5), 1u);
    auto printer = spooler.openPrinter(printerName);
    fs::create_symlink(victim, spool / "1/00000002.job");
    // startDocPrinter refuses with 0 rather than write through the linked record.
    EXPECT_EQ(printer->startDocPrinter({u"doc", u"RAW"}), 0u);
    fs::remove(spool / "spooler.lock");
    fs::create_symlink(victim, spool / "spooler.lock");
    // With the lock file a link, documents are refused and adding a printer fails.
    EXPECT_EQ(printer->startDocPrinter({u"doc", u"RAW"}), 0u);
    EXPECT_EQ(EmbeddedSpoolerAdmin().addPrinter(u"Other", u"drv", u"USB002"), SpoolerChange::failed);
    EXPECT_EQ(readText(victim), "precious");

    fs::create_directories(spool / "9");
    // A pipe stands as a printer record in folder 9, and another as job 5's record beside an empty
    // data file. Opening a FIFO for reading blocks until a writer appears, so these calls
    // returning at all shows they are not opened.
    ASSERT_EQ(::mkfifo((spool / "9/printer.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((spool / "1/00000005.job").c_str(), 0600), 0);
    writeText(spool / "1/00000005.prn", "");
    std::vector<PrinterInfo2> printers;
    ASSERT_TRUE(spooler.enumPrinters(PRINTER_ENUM_LOCAL, printers));
    // Only the fixture printer is listed.
    EXPECT_EQ(printers.size(), 1u);
    EXPECT_EQ(queue().size(), 1u);  // job 1; the pipe is no job
}

// The driver settings a printer is added with, as the print set-up reads them.
TEST_F(EmbeddedSpoolerTest, APrinterHasDriverSettingsOfItsOwnThatAJobDoesNotChange) {
    auto printer = spooler.openPrinter(printerName);
    ASSERT_TRUE(printer);
    // With empty buffers and flags 0, documentProperties returns the size needed for the public
    // part plus the private part.
    std::int32_t size = printer->documentProperties({}, {}, 0);
    ASSERT_EQ(size, static_cast<std::int32_t>(driver_settings::publicSize + driver_settings::privateSize));
    std::vector<std::uint8_t> settings(size);
    ASSERT_EQ(printer->documentProperties(settings, {}, DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(settings, makeDriverSettings(printerName, paperA4));
    // The private block starts right after the public part.
    EXPECT_EQ(PrinterSettings::findBlock(settings), static_cast<std::ptrdiff_t>(driver_settings::publicSize));
    // Paper is in tenths of a millimetre: A4 is 210 by 297 mm.
    EXPECT_EQ(paperOf(settings).width, 2100);
    EXPECT_EQ(paperOf(settings).length, 2970);

    // Changed settings handed in come back as they are and serve the one job that is given them.
    std::vector<std::uint8_t> changed = settings;
    // Sets the chart flag in the private block, so the settings differ from the defaults.
    changed[driver_settings::publicSize + PrinterSettings::chartFlagOffset] = 1;
    // Settings handed in with DM_IN_BUFFER come back unchanged in the output buffer.
    ASSERT_EQ(printer->documentProperties(changed, changed, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    std::uint32_t chartJob = printer->startDocPrinter({u"ColorChart", u"emf", changed});
    ASSERT_NE(chartJob, 0u);
    ASSERT_TRUE(printer->endDocPrinter());
    std::uint32_t rawJob = send("raw", 3);
    std::vector<JobInfo2> jobs = queue();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].jobId, chartJob);
    // The chart job keeps the settings it was started with, and the raw job, started without any,
    // has none.
    EXPECT_EQ(jobs[0].devMode, changed);
    EXPECT_EQ(jobs[1].jobId, rawJob);
    EXPECT_TRUE(jobs[1].devMode.empty());

    std::vector<std::uint8_t> again(size);
    ASSERT_EQ(printer->documentProperties(again, {}, DM_OUT_BUFFER), IDOK);
    // The printer's own settings are unchanged by the job's.
    EXPECT_EQ(again, settings);
}

TEST_F(EmbeddedSpoolerTest, DriverSettingsOfAnotherShapeOrBufferTooSmallAreRefused) {
    auto printer = spooler.openPrinter(printerName);
    std::vector<std::uint8_t> settings = makeDriverSettings(printerName, paperA4);
    std::vector<std::uint8_t> small(settings.size() - 1);
    // An output buffer one byte short gives a negative result, as does an input one byte short.
    EXPECT_LT(printer->documentProperties(small, {}, DM_OUT_BUFFER), 0);
    EXPECT_LT(printer->documentProperties(settings, small, DM_IN_BUFFER | DM_OUT_BUFFER), 0);
    std::vector<std::uint8_t> zeros(settings.size());
    // A zero-filled buffer of the right size is refused, and so is a request that asks for a
    // prompt.
    EXPECT_LT(printer->documentProperties(settings, zeros, DM_IN_BUFFER | DM_OUT_BUFFER), 0);
    EXPECT_LT(printer->documentProperties(settings, {}, DM_OUT_BUFFER | DM_IN_PROMPT), 0);
    EXPECT_FALSE(printer->setPrinterSettings(zeros));
}

TEST_F(EmbeddedSpoolerTest, SettingsMadeThePrintersOwnAreWhatItHandsOutFromThenOn) {
    std::vector<std::uint8_t> settings = makeDriverSettings(u"Roll", PaperSize{16100, 20000});
    // One byte of the private block is changed, so the stored settings differ from any defaults.
    settings[driver_settings::publicSize + PrinterSettings::blobOffset] = 0x4D;
    // The settings are set through a handle destroyed at the end of this statement. A new handle
    // below still sees them.
    ASSERT_TRUE(spooler.openPrinter(printerName)->setPrinterSettings(settings));
    auto printer = spooler.openPrinter(printerName);
    std::vector<std::uint8_t> stored(settings.size());
    ASSERT_EQ(printer->documentProperties(stored, {}, DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(stored, settings);
    EXPECT_EQ(paperOf(stored).width, 16100);
    EXPECT_EQ(paperOf(stored).length, 20000);

    ASSERT_EQ(EmbeddedSpoolerAdmin().removePrinter(printerName), SpoolerChange::done);
    // After the printer is removed, its handle can neither set nor size settings.
    EXPECT_FALSE(printer->setPrinterSettings(settings));
    EXPECT_LT(printer->documentProperties({}, {}, 0), 0);
}

TEST_F(EmbeddedSpoolerTest, SettingsAndRecordsAreNeverReadThroughALinkOrWhenTooLarge) {
    const fs::path folder = machine.root() / "Windows/System32/spool/PRINTERS/1";
    const std::vector<std::uint8_t> defaults = makeDriverSettings(printerName, paperA4);
    std::vector<std::uint8_t> roll = makeDriverSettings(u"Roll", PaperSize{16100, 20000});
    // Roll settings kept outside the spool folder, used as the link's target.
    writeText(machine.root() / "roll.devmode", std::string(roll.begin(), roll.end()));
    auto handedOut = [&] {
        std::vector<std::uint8_t> settings(defaults.size());
        EXPECT_EQ(spooler.openPrinter(printerName)->documentProperties(settings, {}, DM_OUT_BUFFER), IDOK);
        return settings;
    };

    // Settings through a link are not the printer's own: it hands out those a new printer has.
    fs::remove(folder / "settings.devmode");
    fs::create_symlink(machine.root() / "roll.devmode", folder / "settings.devmode");
    EXPECT_EQ(handedOut(), defaults);
    // Nor are 2 GiB (sparse, so the test stays small), which are never read.
    fs::remove(folder / "settings.devmode");
    writeText(folder / "settings.devmode", std::string(roll.begin(), roll.end()));
    // Extends the file to 2 << 30 = 2147483648 bytes without writing them.
    fs::resize_file(folder / "settings.devmode", std::uintmax_t{2} << 30);
    EXPECT_EQ(handedOut(), defaults);

    // A printer record through a link is no printer.
    fs::rename(folder / "printer.txt", machine.root() / "printer.txt");
    fs::create_symlink(machine.root() / "printer.txt", folder / "printer.txt");
    std::vector<PrinterInfo2> printers;
    ASSERT_TRUE(spooler.enumPrinters(PRINTER_ENUM_LOCAL, printers));
    EXPECT_TRUE(printers.empty());
}

// A queue's count is kept beside it and believed only while its folder is as it was counted.
TEST_F(EmbeddedSpoolerTest, AQueuesCountIsKeptUntilItsFolderChanges) {
    fs::path folder = machine.root() / "Windows/System32/spool/PRINTERS/1";
    for (const char* bytes : {"a", "b", "c"}) send(bytes, 1);
    auto jobCount = [&] {
        PrinterInfo2 info;
        auto printer = spooler.openPrinter(printerName);
        EXPECT_TRUE(printer && printer->getPrinter(info));
        return info.jobCount;
    };
    auto ageFolder = [&] {  // as if the last job came an hour ago
        // Sets the folder's access and modification times to an hour before now.
        timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    };
    EXPECT_EQ(jobCount(), 3u);  // counted; the folder has just changed, so nothing is kept
    ageFolder();
    EXPECT_EQ(jobCount(), 3u);
    std::string kept = readText(folder / "queue.count");
    // The kept count starts with a ten-digit, zero-padded count and a space. The rest of the line
    // is carried over unchanged below.
    EXPECT_EQ(kept.substr(0, 11), "0000000003 ");
    // The count is replaced with 99 and the rest of the line kept, to show that a kept count is
    // used as is.
    writeText(folder / "queue.count", "0000000099" + kept.substr(10));  // what a kept count is believed
    EXPECT_EQ(jobCount(), 99u);

    fs::remove(folder / "00000002.job");  // by hand: the folder changes, the count is made again
    EXPECT_EQ(jobCount(), 2u);
    // An empty file, one line of text and the first 30 characters of a valid count are each
    // rejected, and the jobs are counted again.
    for (const std::string& damaged : {std::string(), std::string("garbage\n"), kept.substr(0, 30)}) {
        writeText(folder / "queue.count", damaged);
        ageFolder();
        EXPECT_EQ(jobCount(), 2u) << damaged;
    }
    fs::path victim = machine.root() / "victim.txt";
    writeText(victim, "precious");
    fs::remove(folder / "queue.count");
    // With the count file a link, the count is made again and the link's target is left unwritten.
    fs::create_symlink(victim, folder / "queue.count");
    ageFolder();
    EXPECT_EQ(jobCount(), 2u);
    EXPECT_EQ(readText(victim), "precious");
}
