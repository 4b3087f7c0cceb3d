// The printer-state check, on printers and queues of the embedded spooler.
#include <gtest/gtest.h>

#include "jobfeeder/PrinterState.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/embedded/EmbeddedSpooler.h"
#include "support/TempMachine.h"

using namespace qmx;

namespace {

// Every test here names this printer, both to add it and to open its queue; the name holds double
// quotes.
const std::u16string printer = u"Printer \"A\"";

// Adds a job with the given status to the printer's queue.
void addJob(std::uint32_t status) {
    // Each call opens its own spooler and handle, so a job is queued and ended before its status
    // is set.
    EmbeddedSpooler spooler;
    auto handle = spooler.openPrinter(printer);
    // The id that startDocPrinter returns is the one setJobStatus needs to find the job again.
    std::uint32_t id = handle->startDocPrinter({u"job", u"RAW"});
    handle->endDocPrinter();
    EmbeddedSpoolerAdmin().setJobStatus(printer, id, status);
}

}  // namespace

TEST(PrinterState, EachErrorBitOfThePrinterCounts) {
    TempMachine machine;
    ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(printer, u"drv", u"USB001"), SpoolerChange::done);
    EXPECT_FALSE(isPrinterInError(printer));
    // Each of the 32 single bits is set on its own. The check must report an error exactly when
    // that bit is inside the mask 0x6418DA, and the hex status names the failing bit.
    for (int bit = 0; bit < 32; ++bit) {
        std::uint32_t status = 1u << bit;
        EmbeddedSpoolerAdmin().setPrinterStatus(printer, status);
        EXPECT_EQ(isPrinterInError(printer), (status & 0x6418DA) != 0) << std::hex << status;
    }
    // Paused, toner low and printing together lie outside the mask, so the printer still reads as
    // not in error.
    EmbeddedSpoolerAdmin().setPrinterStatus(printer, PRINTER_STATUS_PAUSED | PRINTER_STATUS_TONER_LOW | PRINTER_STATUS_PRINTING);
    EXPECT_FALSE(isPrinterInError(printer));
}

TEST(PrinterState, OnlyAPrintingJobInAnErrorStateCounts) {
    struct Case {
        std::uint32_t status;
        bool inError;
    };
    // Every true case sets PRINTING and one trouble bit. Trouble bits without PRINTING, PRINTING
    // alone, and PRINTING with only paused and user intervention all read as no error.
    const Case cases[] = {
        {JOB_STATUS_PRINTING | JOB_STATUS_BLOCKED_DEVQ, true},
        {JOB_STATUS_PRINTING | JOB_STATUS_ERROR, true},
        {JOB_STATUS_PRINTING | JOB_STATUS_OFFLINE, true},
        {JOB_STATUS_PRINTING | JOB_STATUS_PAPEROUT, true},
        {JOB_STATUS_BLOCKED_DEVQ, false},
        {JOB_STATUS_ERROR | JOB_STATUS_PAPEROUT, false},
        {JOB_STATUS_PRINTING, false},
        {JOB_STATUS_PRINTING | JOB_STATUS_PAUSED | JOB_STATUS_USER_INTERVENTION, false},
    };
    for (const Case& c : cases) {
        // A new machine for each case keeps the queue to this case's two jobs.
        TempMachine machine;
        ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(printer, u"drv", u"USB001"), SpoolerChange::done);
        addJob(0);
        // Because the first job in the queue is a status-0 job, the check has to look past it to
        // the job that carries the case's status.
        addJob(c.status);  // behind a job without trouble
        EXPECT_EQ(isPrinterInError(printer), c.inError) << std::hex << c.status;
    }
}

TEST(PrinterState, AnUnknownPrinterIsNotInError) {
    TempMachine machine;
    // No printer of this name was added, so opening it cannot succeed; the check answers false
    // rather than reporting an error.
    EXPECT_FALSE(isPrinterInError(u"nobody"));
}
