// One job thread: the calls it makes on the spooler, and its exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/testing/RecordingSpooler.h"
#include "jobfeeder/SpoolJobThread.h"
#include "support/TempMachine.h"

namespace {

// Builds a job record for the thread. The maintenance title, the file and the printer go into the
// fixed-size buffers whose capacities SpoolJob declares, and value-initialization zeroes every
// other field first.
SpoolJob jobFor(const std::u16string& file, const std::u16string& printer) {
    SpoolJob job{};
    qmx::copyToBuffer(job.title, SpoolJob::titleChars, maintenanceJobTitle);
    qmx::copyToBuffer(job.filePath, SpoolJob::filePathChars, file);
    qmx::copyToBuffer(job.printerName, SpoolJob::printerNameChars, printer);
    return job;
}

// Surrounds the expected writes with the calls a successful job makes on the recording spooler:
// open printer P, start one RAW document and one page, then end the page, end the document and
// close, in that order.
std::vector<std::string> framed(std::vector<std::string> writes) {
    std::vector<std::string> calls{"open P", "startDoc Orvane Maintence Job / RAW", "startPage"};
    calls.insert(calls.end(), writes.begin(), writes.end());
    calls.insert(calls.end(), {"endPage", "endDoc", "close"});
    return calls;
}

}  // namespace

TEST(SpoolJobThread, SendsTheFileAsOneRawJobInWritesOfAtMostTenThousandBytes) {
    struct Case {
        std::size_t size;
        std::vector<std::string> writes;
    };
    // Traces: 25000 bytes gives two full writes of 10000 and a remainder of 5000. Exactly 10000
    // gives one write and no empty trailing write. Zero bytes still frames a page.
    const Case cases[] = {
        {25000, {"write 10000", "write 10000", "write 5000"}},
        {0, {}},  // a started and ended page, no data
        {10000, {"write 10000"}},
        {3, {"write 3"}},
    };
    TempMachine machine;
    for (const Case& c : cases) {
        // A new recording spooler for each case, so each case's call list starts empty and holds
        // only printer P.
        qmx::RecordingSpooler spooler({u"P"});
        writeText(machine.root() / "file.prn", std::string(c.size, 'x'));
        SpoolJob job = jobFor(machine.path("file.prn"), u"P");
        EXPECT_EQ(spoolJobThread(&job), 0u);
        EXPECT_EQ(spooler.calls(), framed(c.writes)) << c.size << " bytes";
    }
}

TEST(SpoolJobThread, ExitCodesForAMissingPrinterOrFile) {
    TempMachine machine;
    writeText(machine.root() / "file.prn", "data");
    {
        qmx::RecordingSpooler spooler({u"P"});
        SpoolJob job = jobFor(machine.path("file.prn"), u"Q");
        // Exit code 1: printer Q is not among the spooler's printers, so the failed open is the
        // only call and nothing is closed.
        EXPECT_EQ(spoolJobThread(&job), 1u);
        EXPECT_EQ(spooler.calls(), std::vector<std::string>{"open Q (unknown)"});
    }
    ASSERT_EQ(::mkfifo((machine.root() / "pipe.prn").c_str(), 0600), 0);
    // An empty name resolves to the machine's root folder. Each path opens printer P and then
    // closes it without starting a document, and the thread returns 2.
    for (const char* missing : {"nothing.prn", "", "pipe.prn"}) {  // a missing file, a folder, a pipe
        qmx::RecordingSpooler spooler({u"P"});
        SpoolJob job = jobFor(machine.path(missing), u"P");
        EXPECT_EQ(spoolJobThread(&job), 2u) << missing;
        EXPECT_EQ(spooler.calls(), (std::vector<std::string>{"open P", "close"}));
    }
}

// A file that reports no size but has data (or grows before it is read) is read to its end.
TEST(SpoolJobThread, AFileIsReadToItsEndWhateverItsSizeSaid) {
    TempMachine machine;
    qmx::RecordingSpooler spooler({u"P"});
    // stat reports a size of zero for this /proc file, yet reading it yields the process's command
    // line.
    SpoolJob job = jobFor(u"/proc/self/cmdline", u"P");
    EXPECT_EQ(spoolJobThread(&job), 0u);
    std::vector<std::string> calls = spooler.calls();
    // Seven calls means the six framing calls plus at least one write. Index 3 is the first call
    // after open, startDoc and startPage, and endPage is third from the end.
    ASSERT_GE(calls.size(), 7u);
    EXPECT_EQ(calls[3].rfind("write ", 0), 0u);  // data went out
    EXPECT_EQ(calls[calls.size() - 3], "endPage");
}
