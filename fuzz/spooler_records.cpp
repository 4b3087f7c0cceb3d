// The embedded spooler's files as JobFeeder4 and `qmx4 printers` meet them: the input is a
// printer's record (printer.txt), a NUL byte, its one job's record (00000001.job), a NUL byte, and
// the spooler's counters (spooler.lock). The printer is listed, opened and asked for its state and
// queue, as JobFeeder4 does before it sends, and then sent a small job.
#include <filesystem>
#include <vector>

#include "FuzzMachine.h"
#include "platform/ports/Spooler.h"

namespace fs = std::filesystem;
using qmx::fuzz::FuzzMachine;

namespace {

// The next part of the input, up to a NUL byte or the end.
std::string_view nextPart(std::string_view& rest) {
    std::size_t nul = rest.find('\0');
    std::string_view part = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    const fs::path spool = "Windows/System32/spool/PRINTERS";
    std::error_code ec;
    fs::remove_all(machine.root() / spool, ec);  // every input starts from its own files alone
    std::string_view rest = qmx::fuzz::bytesOf(data, size);
    machine.write(spool / "1/printer.txt", nextPart(rest));
    machine.write(spool / "1/00000001.job", nextPart(rest));
    machine.write(spool / "1/00000001.prn", "");
    machine.write(spool / "spooler.lock", nextPart(rest));

    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    std::vector<qmx::PrinterInfo2> printers;
    spooler.enumPrinters(qmx::PRINTER_ENUM_LOCAL | qmx::PRINTER_ENUM_CONNECTIONS, printers);
    for (const qmx::PrinterInfo2& listed : printers) {
        auto printer = spooler.openPrinter(listed.printerName);
        if (!printer) continue;
        qmx::PrinterInfo2 info;
        printer->getPrinter(info);
        std::vector<qmx::JobInfo2> jobs;
        printer->enumJobs(0, info.jobCount, jobs);
        if (printer->startDocPrinter({u"Orvane Maintence Job", u"RAW"}) != 0) {
            std::uint32_t written = 0;
            printer->startPagePrinter();
            printer->writePrinter("job", 3, written);
            printer->endPagePrinter();
            printer->endDocPrinter();
        }
    }
    return 0;
}
