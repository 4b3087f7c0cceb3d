// CUPS queues made for a product by qmx4 cups add-queue, on a cupsd of the test's own whose
// backend reports supplies the way CUPS backends do (ATTR: lines on standard error) and keeps each
// job; and an IPP printer that is not the suite's own, spoken to directly. The ink monitor reads
// the levels the scheduler keeps for the queue, or those the printer sends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "CupsServer.h"
#include "IppEvePrinter.h"
#include "IppInkMonitor.h"
#include "platform/cups/CupsPrinterStatus.h"
#include "platform/cups/CupsSpooler.h"
#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;
using namespace qmx;
namespace fs = std::filesystem;

namespace {

// Also the base name of the devmode file the expected paths look for.
const std::string queue = "Wide";

// Reports four inks and a waste box (levels in every form CUPS passes on), then keeps the job.
std::string suppliesBackend(const fs::path& jobs) {
    // Run with no arguments, as CUPS does when it lists devices, the script prints one device line
    // and exits. Otherwise it writes the supply ATTR lines to standard error and copies the job
    // from file $6, or from standard input when there is none, into job-<id> named by $1. Writing
    // to .part and then renaming means a job file only appears once complete, which job() relies
    // on when it waits for the file to exist.
    return "#!/bin/sh\n"
           "if [ $# -eq 0 ]; then echo 'direct supplies \"Unknown\" \"Supplies of the test\"'; exit 0; fi\n"
           "echo 'ATTR: marker-colors=#00FFFF,#FF00FF,#FFFF00,#000000,none' >&2\n"
           "echo 'ATTR: marker-levels=80,-3,5,-1,40' >&2\n"
           "echo 'ATTR: marker-names=\"Cyan ink\",\"Magenta ink\",\"Yellow ink\",\"Black ink\",\"Waste ink box\"' >&2\n"
           "echo 'ATTR: marker-types=ink,ink,ink,ink,waste-ink' >&2\n"
           "out=" + jobs.string() + "/job-$1\n"
           "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
}

// Since 11 is odd, each 256-byte block holds every byte value, and i >> 8 shifts each block so the
// sequence does not repeat every 256 bytes. For example, i = 300 gives 3300 + 1 = 3301, kept as
// its low byte 229. Byte 0 is zero, so a raw job must pass through byte for byte.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 11 + (i >> 8));
    return bytes;
}

class ProductQueue : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
        ASSERT_TRUE(server.installBackend("supplies", suppliesBackend(server.jobFolder())));
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
        ::setenv("QMX4_SPOOLER", "cups", 1);
    }
    void TearDown() override { ::unsetenv("QMX4_SPOOLER"); }

    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }
    bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // The bytes the backend kept of job `id`, after waiting for them.
    std::string job(int id) {
        // Polls up to 400 times at 100 ms intervals, 40 seconds in all, because the file appears
        // only after the backend has run.
        const fs::path file = server.jobFolder() / ("job-" + std::to_string(id));
        for (int i = 0; i < 400 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return readText(file);
    }

    // machine is declared first, so it is built before server and destroyed after it.
    TempMachine machine;
    CupsServer server;
};

}  // namespace

TEST_F(ProductQueue, AQueueForAProductTakesRawAndDrawnJobsAndShowsTheInksItsBackendReports) {
    // The arguments are the queue name, the device URI for the supplies backend, and the product.
    ProgramResult add = qmx4({"cups", "add-queue", queue, "supplies://wide", "IPW2400-CMYK"});
    ASSERT_EQ(add.exitCode, 0) << add.out << add.err << server.log();
    EXPECT_TRUE(has(add.out, "Added CUPS queue \"Wide\" for IPW2400-CMYK (Orvane IPW-2400 QMX4), sending to supplies://wide; "
                             "enabled and accepting jobs\n"
                             "Its driver settings carry the default preset of IPW2400-CMYK\n"))
        << add.out;
    // The queue's driver settings are kept as a devmode file under the machine root.
    EXPECT_TRUE(fs::exists(machine.root() / "Windows/System32/spool/CUPS/Wide.devmode"));
    ProgramResult products = qmx4({"products"});
    EXPECT_TRUE(has(products.out, "\"Wide\"  driver \"Orvane IPW-2400 QMX4\"  ->  IPW2400-CMYK")) << products.out;

    // A maintenance job byte for byte, then a chart as PDF.
    const std::string bytes = pattern(70001);
    const fs::path prn = machine.root() / "nozzle.prn";
    std::ofstream(prn, std::ios::binary) << bytes;
    // JobFeeder4 sends the file as a raw job. The test relies on the fresh cupsd numbering jobs
    // from 1, so this job is job-1 and the chart job-2.
    ProgramResult fed = runProgram("JobFeeder4", {"-v", queue, prn.string()}, machine.root());
    ASSERT_EQ(fed.exitCode, 0) << fed.err;
    EXPECT_TRUE(job(1) == bytes);
    ProgramResult chart = qmx4({"chart", queue, "#804020"});
    ASSERT_EQ(chart.exitCode, 0) << chart.out << chart.err;
    // Only the PDF signature is checked, not the drawn content.
    EXPECT_EQ(job(2).substr(0, 5), "%PDF-");

    // The scheduler keeps what the backend reported while it printed.
    ProgramResult ink = qmx4({"ink", queue});
    ASSERT_EQ(ink.exitCode, 0) << ink.err;
    // Text before "State " is compared exactly, since the state line is checked separately. The
    // backend's levels 80 and 5 read as percentages, -3 as some remaining, -1 as unknown, and the
    // waste box's 40 as the collector line.
    EXPECT_EQ(ink.out.substr(0, ink.out.find("State ")),
              "Printer       Wide\n"
              "Product       IPW2400-CMYK (status monitor IPP)\n"
              "Cyan ink      80 %\n"
              "Magenta ink   some remaining\n"
              "Yellow ink    5 %\n"
              "Black ink     unknown\n"
              "collector     40 %\n");
    EXPECT_TRUE(has(ink.out, "State         idle")) << ink.out;

    // A second add-queue of the name changes the queue; remove-queue takes its settings too.
    EXPECT_EQ(qmx4({"cups", "add-queue", queue, "supplies://other", "IPW2400-CMYK"}).exitCode, 0);
    ProgramResult removed = qmx4({"cups", "remove-queue", queue});
    EXPECT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_FALSE(fs::exists(machine.root() / "Windows/System32/spool/CUPS/Wide.devmode"));
    ProgramResult gone = qmx4({"ink", queue});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.err, "qmx4: there is no printer \"Wide\"\n");
}

TEST_F(ProductQueue, RefusedQueuesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Where an expected message ends with ": ", CUPS's own reason follows, so only the start is
    // matched. args[2] names the case in the output.
    const Case cases[] = {
        {{"cups", "add-queue", "Two words", "supplies://x", "IPW2400-CMYK"},
         "qmx4: CUPS did not make the queue \"Two words\": a queue name is printable text without blanks, /, #, \\ or quotes\n"},
        {{"cups", "add-queue", "Q", "nosuchbackend://x", "IPW2400-CMYK"}, "qmx4: CUPS did not make the queue \"Q\": "},
        {{"cups", "add-queue", "Q", "supplies://x", "NOPRODUCT"}, "qmx4: there is no installed product \"NOPRODUCT\""},
        {{"cups", "remove-queue", "Nobody"}, "qmx4: CUPS did not remove the queue \"Nobody\": "},
    };
    for (const Case& c : cases) {
        ProgramResult r = qmx4(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[2];
        EXPECT_TRUE(has(r.err, c.error)) << r.err;
    }
}

TEST_F(ProductQueue, AStoppedQueueAndAnUnreachableServerAreNoLevels) {
    ASSERT_EQ(qmx4({"cups", "add-queue", queue, "supplies://wide", "IPW2400-CMYK"}).exitCode, 0);
    // The reasons are set before pausing. The expected list shows pausing appending "paused" after
    // them, with the printer state stopped.
    ASSERT_TRUE(server.setReasons(queue, {"media-empty-error", "cover-open-report"}));
    ASSERT_TRUE(server.pause(queue));
    CupsSpooler cups;
    ScopedAdapter<Spooler> spooler(cups);
    CupsPrinterStatus status(true);
    ScopedAdapter<PrinterStatus> statusInstalled(status);
    IppInkMonitor monitor(fromUtf8(queue));
    ASSERT_TRUE(monitor.refreshStatus()) << toUtf8(monitor.getFailure());
    EXPECT_EQ(monitor.printerState(), ippPrinterStopped);
    EXPECT_EQ(monitor.stateReasons(), (std::vector<std::string>{"media-empty-error", "cover-open-report", "paused"}));
    EXPECT_EQ(monitor.getInkCount(), 0);  // nothing printed yet: no levels kept

    server.stop();
    ProgramResult ink = qmx4({"ink", queue});
    EXPECT_EQ(ink.exitCode, 1);
    EXPECT_TRUE(has(ink.err, "qmx4: printer \"Wide\" cannot be opened: the CUPS server ")) << ink.err;  // the server is away, not the printer
}

TEST(IppPrinter, LevelsFromAnIppPrinterThatIsNotTheSuitesOwn) {
    // printer-supply entries in the form ippeveprinter reads. Yellow is in milliliters and the
    // waste box is a receptacle that is filled, and the expected output shows both converted.
    IppEvePrinter printer(
        "ATTR octetString printer-supply "
        "\"index=1;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=72;colorantname=cyan;\","
        "\"index=2;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=-3;colorantname=magenta;\","
        "\"index=3;class=supplyThatIsConsumed;type=ink;unit=milliliters;maxcapacity=700;level=63;colorantname=yellow;\","
        "\"index=4;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=55;colorantname=black;\","
        "\"index=5;class=receptacleThatIsFilled;type=wasteInk;unit=percent;maxcapacity=100;level=70;colorantname=unknown;\"\n"
        "ATTR textWithoutLanguage printer-supply-description \"Cyan Ink\",\"Magenta Ink\",\"Yellow Ink\",\"Black Ink\",\"Waste Ink Box\"\n");
    // Skipped rather than failed when the programs, root rights or a free avahi run folder are
    // missing.
    if (!printer.unavailable().empty()) GTEST_SKIP() << printer.unavailable();
    TempMachine machine;
    machine.installDriverFiles();
    machine.installProducts();
    machine.installPresets();
    // An embedded printer whose standard TCP/IP port names the printer's IPP address.
    ASSERT_EQ(runProgram("qmx4", {"tcpip-port", "IP_ipw", printer.uri()}, machine.root()).exitCode, 0);
    ASSERT_EQ(runProgram("qmx4", {"printer", "add", "Plotter", "Orvane IPW-2400 QMX4", "IP_ipw"}, machine.root()).exitCode, 0);
    ProgramResult ink = runProgram("qmx4", {"ink", "Plotter"}, machine.root());
    ASSERT_EQ(ink.exitCode, 0) << ink.err;
    // Worked levels: yellow 63 of 700 milliliters reads 9 %, magenta -3 reads some remaining, and
    // the filled waste box at 70 reads collector 30 %, which is 100 - 70. The state line adds the
    // printer's message.
    EXPECT_EQ(ink.out,
              "Printer       Plotter\n"
              "Product       IPW2400-CMYK (status monitor IPP)\n"
              "Cyan Ink      72 %\n"
              "Magenta Ink   some remaining\n"
              "Yellow Ink    9 %\n"
              "Black Ink     55 %\n"
              "collector     30 %\n"
              "State         idle: Idle.\n");
}

TEST(IppPrinter, APrinterThatDoesNotAnswerIsOneLineAndNoLevels) {
    TempMachine machine;
    machine.installDriverFiles();
    machine.installProducts();
    // A port just found free has nothing listening, so nothing answers at this address.
    const std::string address = "ipp://127.0.0.1:" + std::to_string(freeTcpPort()) + "/ipp/print";
    ASSERT_EQ(runProgram("qmx4", {"tcpip-port", "IP_ipw", address}, machine.root()).exitCode, 0);
    ASSERT_EQ(runProgram("qmx4", {"printer", "add", "Plotter", "Orvane IPW-2400 QMX4", "IP_ipw"}, machine.root()).exitCode, 0);
    ProgramResult ink = runProgram("qmx4", {"ink", "Plotter"}, machine.root());
    EXPECT_EQ(ink.exitCode, 1);
    // Standard output still carries the printer and product lines. The failure goes to standard
    // error as one line naming the host and port that cannot be reached.
    EXPECT_EQ(ink.out, "Printer       Plotter\nProduct       IPW2400-CMYK (status monitor IPP)\n");
    EXPECT_TRUE(ink.err.starts_with("qmx4: the printer's status cannot be read: 127.0.0.1:")) << ink.err;
    EXPECT_TRUE(ink.err.ends_with(" cannot be reached\n")) << ink.err;

    // A port with a plain host is no IPP address, and the embedded printer is no CUPS queue.
    ASSERT_EQ(runProgram("qmx4", {"tcpip-port", "IP_ipw", "192.0.2.7"}, machine.root()).exitCode, 0);
    ink = runProgram("qmx4", {"ink", "Plotter"}, machine.root());
    EXPECT_EQ(ink.exitCode, 1);
    EXPECT_TRUE(ink.err.find("has no ipp:// or ipps:// address") != std::string::npos) << ink.err;
}
