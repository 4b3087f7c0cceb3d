// The CUPS adapter against a cupsd of the test's own whose raw queue sends to a listener of the
// test's own, so that what reaches the "printer" is compared with what was sent.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <future>

#include "CupsServer.h"
#include "MutohTFTPStatusMon.h"
#include "RawPrinter.h"
#include "catalog/product/ProductList.h"
#include "platform/cups/CupsSpooler.h"
#include "PrinterSettings.h"
#include "platform/ports/DriverSettings.h"
#include "platform/ports/MessageBox.h"
#include "support/RunProgram.h"
#include "support/LoopbackSocket.h"
#include "support/TempMachine.h"

using namespace qmx::test;

using namespace qmx;
namespace fs = std::filesystem;

namespace {

// Also the base name of the queue's settings file, Raw.devmode, which the letter-case test checks.
const std::string queue = "Raw";

// Content that tells files and positions apart.
std::string pattern(std::size_t size, unsigned seed) {
    // A file's bytes shift by 13 for each step of seed, and i >> 9 adds one more every 512 bytes.
    // For example, seed 1 gives bytes 13, 20, 27 at positions 0, 1, 2, so files mixed up or blocks
    // sent out of place show up as unequal.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + seed * 13 + (i >> 9));
    return bytes;
}

// Members are built in the order declared and destroyed in reverse, so the adapter goes before
// cups, and the server outlives both the spooler and the listener.
class CupsQueues : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.unavailable().empty()) GTEST_SKIP() << server.unavailable();
        // A raw queue with no model, sending to the test's listener; QMX4_SPOOLER then makes the
        // programs run by the test use the CUPS adapter.
        ASSERT_TRUE(server.addQueue(queue, printer.uri()));
        ::setenv("QMX4_SPOOLER", "cups", 1);
    }
    // Unset so that later tests in the same process start from the default spooler.
    void TearDown() override { ::unsetenv("QMX4_SPOOLER"); }

    std::string file(const std::string& name, const std::string& bytes) {
        // Files go into the temporary machine's root, which is also the working folder of the
        // programs run.
        const fs::path path = machine.root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    ProgramResult feed(const std::vector<std::string>& files) {
        std::vector<std::string> args = {"-v", queue};
        args.insert(args.end(), files.begin(), files.end());
        // JobFeeder4 is given -v, the queue name and then each file path.
        return runProgram("JobFeeder4", args, machine.root());
    }

    TempMachine machine;
    CupsServer server;
    RawPrinter printer;
    CupsSpooler cups;
    ScopedAdapter<Spooler> cupsInstalled{cups};
};

TEST_F(CupsQueues, OneFileReachesThePrinterByteForByte) {
    // 123457 bytes, a size that is no round number.
    const std::string bytes = pattern(123457, 1);
    ProgramResult r = feed({file("nozzle.prn", bytes)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], bytes);
}

TEST_F(CupsQueues, TwentyFilesAtOnceEachArriveWhole) {
    std::vector<std::string> files, sent;
    for (unsigned i = 0; i < 20; ++i) {
        // Sizes run from 20000 up to 20000 + 19 × 1111 = 41109 bytes, so each file also has a
        // length of its own.
        sent.push_back(pattern(20000 + i * 1111, i));
        files.push_back(file("job" + std::to_string(i) + ".prn", sent.back()));
    }
    ProgramResult r = feed(files);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> jobs = printer.jobs(20);
    // The order in which the jobs arrive is not fixed, so both lists are sorted before they are
    // compared.
    std::sort(jobs.begin(), jobs.end());
    std::sort(sent.begin(), sent.end());
    // EXPECT_TRUE on == keeps gtest from printing twenty whole files when they differ; only the
    // count is shown.
    EXPECT_TRUE(jobs == sent) << jobs.size() << " jobs arrived";
}

TEST_F(CupsQueues, ABigFileStreamsWhole) {
    // 100 << 20 is 104857600 bytes, 100 MiB, so the printer gets up to 50 s to receive it.
    const std::string bytes = pattern(100u << 20, 3);
    ProgramResult r = feed({file("big.prn", bytes)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> jobs = printer.jobs(1, std::chrono::seconds(50));
    ASSERT_EQ(jobs.size(), 1u);
    // Comparing sizes first gives a readable failure; comparing the bytes through EXPECT_TRUE
    // avoids dumping 100 MiB.
    EXPECT_EQ(jobs[0].size(), bytes.size());
    EXPECT_TRUE(jobs[0] == bytes);
}

TEST_F(CupsQueues, PaperOutStopsTheRunAndSendsNothing) {
    // The adapter has to report media-empty-error as PAPER_OUT, and JobFeeder4 then refuses the
    // run with exit code 1.
    ASSERT_TRUE(server.setReasons(queue, {"media-empty-error"}));
    PrinterInfo2 info;
    ASSERT_TRUE(cups.openPrinter(fromUtf8(queue))->getPrinter(info));
    EXPECT_EQ(info.status & PRINTER_STATUS_PAPER_OUT, PRINTER_STATUS_PAPER_OUT);
    ProgramResult r = feed({file("nozzle.prn", pattern(5000, 1))});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    std::vector<JobInfo2> jobs;
    EXPECT_TRUE(cups.openPrinter(fromUtf8(queue))->enumJobs(0, 100, jobs));
    EXPECT_TRUE(jobs.empty());
    // One second is allowed for any bytes that could still arrive.
    EXPECT_TRUE(printer.jobs(1, std::chrono::seconds(1)).empty());
}

TEST_F(CupsQueues, AStoppedQueueIsPausedAndItsJobsWait) {
    ASSERT_TRUE(server.pause(queue));
    std::unique_ptr<PrinterHandle> handle = cups.openPrinter(fromUtf8(queue));
    ASSERT_TRUE(handle);
    PrinterInfo2 info;
    ASSERT_TRUE(handle->getPrinter(info));
    // The mask checks that PAUSED is set and ERROR is clear.
    EXPECT_EQ(info.status & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_ERROR), PRINTER_STATUS_PAUSED);
    // Paused is no error: JobFeeder4's job waits in the queue, and so does one sent here.
    EXPECT_EQ(feed({file("nozzle.prn", pattern(5000, 1))}).exitCode, 0);

    const std::string bytes = pattern(30000, 2);
    const std::uint32_t id = handle->startDocPrinter({u"Nozzle check", u"RAW"});
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(handle->startPagePrinter());
    // Three writes of 10000 bytes, at offsets 0, 10000 and 20000, exactly cover the 30000 bytes.
    for (std::size_t at = 0; at < bytes.size(); at += 10000) {
        std::uint32_t written = 0;
        EXPECT_TRUE(handle->writePrinter(bytes.data() + at, 10000, written));
        EXPECT_EQ(written, 10000u);
    }
    EXPECT_TRUE(handle->endPagePrinter());
    EXPECT_TRUE(handle->endDocPrinter());
    std::vector<JobInfo2> jobs;
    ASSERT_TRUE(handle->enumJobs(0, 10, jobs));
    // The job sent by JobFeeder4 comes first, so this one is at index 1.
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1].jobId, id);
    EXPECT_EQ(jobs[1].documentName, u"Nozzle check");
    EXPECT_EQ(jobs[1].dataType, u"RAW");
    // 30000 bytes is about 29.3 KiB, which the server reports as 30, giving 30720.
    EXPECT_EQ(jobs[1].size, 30u * 1024);  // whole kilobytes, as the server counts them
    EXPECT_EQ(jobs[1].status & JOB_STATUS_ERROR, 0u);
    // Starting the listing at index 1 skips the JobFeeder4 job.
    ASSERT_TRUE(handle->enumJobs(1, 10, jobs));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].jobId, id);
    ASSERT_TRUE(handle->getPrinter(info));
    EXPECT_EQ(info.jobCount, 2u);
    // Both jobs wait in the paused queue, so nothing reaches the listener.
    EXPECT_TRUE(printer.jobs(1, std::chrono::seconds(1)).empty());
}

TEST_F(CupsQueues, PrintersListedWithDriverPortAndHost) {
    // The device points at a host that nothing here has to resolve; no job is sent to this queue.
    ASSERT_TRUE(server.addQueue("Plotter", "socket://plotter.shop.example:9100", "Mutoh VJ-1618 QMX4"));
    std::vector<PrinterInfo2> printers;
    ASSERT_TRUE(cups.enumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, printers));
    ASSERT_EQ(printers.size(), 2u);
    // The listing order is not fixed, so the plotter is taken from whichever position it holds.
    const PrinterInfo2& plotter = printers[0].printerName == u"Plotter" ? printers[0] : printers[1];
    EXPECT_EQ(plotter.printerName, u"Plotter");
    EXPECT_EQ(plotter.driverName, u"Mutoh VJ-1618 QMX4");
    EXPECT_EQ(plotter.portName, u"socket://plotter.shop.example:9100");
    EXPECT_EQ(plotter.networkHost, u"plotter.shop.example");
    // The ink monitor's address comes from the device, without any registry entry.
    EXPECT_EQ(MutohTFTPStatusMon(u"Plotter").getAddress(), u"plotter.shop.example");
    EXPECT_EQ(MutohTFTPStatusMon(u"Raw").getAddress(), u"127.0.0.1");
    EXPECT_FALSE(cups.openPrinter(u"No such queue"));
}

TEST_F(CupsQueues, AProductIsMatchedByTheQueuesMakeAndModel) {
    machine.installDriverFiles();
    machine.installProducts();
    machine.installPresets();
    ProductList none;
    // The raw queue has no make and model, so no product matches it.
    EXPECT_EQ(none.loadProductNames(), 0);  // no queue has a product's driver yet
    ASSERT_TRUE(server.addQueue("Plotter", printer.uri(), "Mutoh VJ-1618 QMX4"));
    ProductList products;
    // The new queue's make and model is the one product name that is matched.
    ASSERT_EQ(products.loadProductNames(), 1);
    EXPECT_EQ(products.getOEMName(0), u"Mutoh VJ-1618 QMX4");
}

TEST_F(CupsQueues, QmxListsTheQueuesAndLeavesThemToTheSystem) {
    // The queues come from the server, and the listing shows each with its device URI.
    ProgramResult list = runProgram("qmx4", {"printer", "list"}, machine.root());
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("Raw"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find(printer.uri()), std::string::npos) << list.out;
    // Adding a printer is refused under CUPS, and the message says that printers belong to the
    // system.
    ProgramResult add = runProgram("qmx4", {"printer", "add", "Other", "Driver", "USB001"}, machine.root());
    EXPECT_NE(add.exitCode, 0);
    EXPECT_NE(add.err.find("belong to the system"), std::string::npos) << add.err;
}

TEST_F(CupsQueues, AServerGoneMidJobFailsTheJobAtOnce) {
    std::unique_ptr<PrinterHandle> handle = cups.openPrinter(fromUtf8(queue));
    ASSERT_TRUE(handle);
    ASSERT_TRUE(server.pause(queue));  // the job stays on the server, half sent
    ASSERT_NE(handle->startDocPrinter({u"Half", u"RAW"}), 0u);
    const std::string piece = pattern(10000, 4);
    std::uint32_t written = 0;
    EXPECT_TRUE(handle->writePrinter(piece.data(), 10000, written));
    // Ends cupsd while the job is still open on the handle.
    server.stop();
    const auto start = std::chrono::steady_clock::now();
    bool all = true;
    // 200 writes of 10000 bytes, 2000000 bytes in all, after the server is gone; at least one of
    // them has to fail, and each one is still attempted.
    for (int i = 0; i < 200; ++i) all = handle->writePrinter(piece.data(), 10000, written) && all;
    EXPECT_FALSE(all);
    EXPECT_FALSE(handle->endDocPrinter());
    // Failing may take at most 10 s in all, counted from the end of the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A queue's driver settings are kept in the machine; a drawn document (not RAW) goes to the queue
// for the server to type, and a raw queue passes it on as it is.
TEST_F(CupsQueues, DriverSettingsAreKeptInTheMachineAndDrawnJobsGoAsTheyAre) {
    std::unique_ptr<PrinterHandle> handle = cups.openPrinter(fromUtf8(queue));
    ASSERT_TRUE(handle);
    // With an empty buffer and no flags, the call returns the size the settings need.
    std::vector<std::uint8_t> settings(handle->documentProperties({}, {}, 0));
    ASSERT_EQ(handle->documentProperties(settings, {}, DM_OUT_BUFFER), IDOK);
    ASSERT_TRUE(isDriverSettings(settings));
    ASSERT_TRUE(PrinterSettings::findBlock(settings));
    // The settings file is created only once the settings are first saved.
    EXPECT_FALSE(fs::exists(machine.root() / "Windows/System32/spool/CUPS/Raw.devmode"));  // made on first use only

    // Changes the first byte of the block that follows the public part, so the saved settings
    // differ from the defaults.
    settings[driver_settings::publicSize + PrinterSettings::blobOffset] = 'M';
    ASSERT_TRUE(handle->setPrinterSettings(settings));
    std::vector<std::uint8_t> kept(settings.size());
    // A handle opened afresh has to read back the changed bytes from the file just written.
    ASSERT_EQ(cups.openPrinter(fromUtf8(queue))->documentProperties(kept, {}, DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(kept, settings);
    EXPECT_TRUE(fs::exists(machine.root() / "Windows/System32/spool/CUPS/Raw.devmode"));

    // A PDF-like document with the data type emf instead of RAW; the raw queue must pass its bytes
    // through unchanged.
    const std::string pdf = "%PDF-1.4\n" + pattern(5000, 9) + "\n%%EOF\n";
    ASSERT_NE(handle->startDocPrinter({u"ColorChart", u"emf", settings}), 0u);
    std::uint32_t written = 0;
    ASSERT_TRUE(handle->writePrinter(pdf.data(), static_cast<std::uint32_t>(pdf.size()), written));
    ASSERT_TRUE(handle->endDocPrinter());
    std::vector<std::string> jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], pdf);
}

// The server finds a queue whatever the letter case of its name; its settings are one file, named
// as the server names the queue.
TEST_F(CupsQueues, SettingsAreKeptUnderTheQueuesOwnName) {
    std::vector<std::uint8_t> settings = makeDriverSettings(u"Raw", paperA4);
    settings[driver_settings::publicSize + PrinterSettings::blobOffset] = 'M';
    // Opened under a name in another letter case than the queue's.
    std::unique_ptr<PrinterHandle> upper = cups.openPrinter(u"RAW");
    ASSERT_TRUE(upper);
    ASSERT_TRUE(upper->setPrinterSettings(settings));
    // The file takes the name the server gives the queue, not the letter case used when opening.
    EXPECT_TRUE(fs::exists(machine.root() / "Windows/System32/spool/CUPS/Raw.devmode"));
    EXPECT_FALSE(fs::exists(machine.root() / "Windows/System32/spool/CUPS/RAW.devmode"));
    std::vector<std::uint8_t> kept(settings.size());
    // A lowercase name finds the same settings.
    ASSERT_EQ(cups.openPrinter(u"raw")->documentProperties(kept, {}, DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(kept, settings);
}

TEST(CupsWithoutServer, NothingListedNothingOpenedNothingSentNoWait) {
    TempMachine machine;
    ASSERT_EQ(runProgram("qmx4", {"machine", "init"}, machine.root()).exitCode, 0);
    // A port that nothing listens on, so every request to the server fails to connect.
    const std::string address = "127.0.0.1:" + std::to_string(freeTcpPort());
    ::setenv("CUPS_SERVER", address.c_str(), 1);
    // Makes the library take CUPS_SERVER afresh instead of a server it may have stored.
    cupsSetServer(nullptr);
    CupsSpooler cups;
    const auto start = std::chrono::steady_clock::now();
    std::vector<PrinterInfo2> printers;
    EXPECT_FALSE(cups.enumPrinters(PRINTER_ENUM_LOCAL, printers));
    EXPECT_FALSE(cups.openPrinter(u"Raw"));
    // The reason names the server address and tells where the address comes from.
    EXPECT_EQ(cups.whyNotOpened(), "the CUPS server " + address + " cannot be reached; CUPS_SERVER or client.conf names the server");
    ::setenv("QMX4_SPOOLER", "cups", 1);
    const std::string path = (machine.root() / "nozzle.prn").string();
    std::ofstream(path) << "data";
    // Both programs run before the checks, so the timing below covers them too.
    ProgramResult r = runProgram("JobFeeder4", {"-v", "Raw", path}, machine.root());
    ProgramResult list = runProgram("qmx4", {"printer", "list"}, machine.root());
    // A command that names a printer says the server is away, not that there is no such printer.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"printer", "jobs", "Raw"}, {"ink", "Raw"}, {"chart", "Raw", "1,2,3"}}) {
        ProgramResult named = runProgram("qmx4", command, machine.root());
        EXPECT_EQ(named.exitCode, 1) << command[0];
        EXPECT_NE(named.err.find("printer \"Raw\" cannot be opened: the CUPS server " + address + " cannot be reached"),
                  std::string::npos)
            << named.err;
    }
    ::unsetenv("QMX4_SPOOLER");
    // JobFeeder4 uses exit code 2 for a server that cannot be reached, unlike the 1 used for paper
    // out.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("JobFeeder4: the CUPS server " + address + " cannot be reached"), std::string::npos) << r.err;
    EXPECT_NE(list.exitCode, 0);
    EXPECT_NE(list.err.find("the CUPS server " + address + " cannot be reached"), std::string::npos) << list.err;
    // All of the above, programs included, must end within 20 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// A "server" on loopback that takes connections and never answers a request: silent, or sending
// one byte of an answer every second so that no wait for data ever runs out.
class MuteServer {
public:
    // Each loop waits up to 1 s for a connection, then sends one byte to every client accepted so
    // far; stop_ is checked once per loop, so the destructor may wait up to a second.
    explicit MuteServer(bool trickle) {
        thread_ = std::thread([this, trickle] {
            std::vector<int> clients;
            while (!stop_) {
                pollfd p{listener_.fd(), POLLIN, 0};
                // A failed accept4 is stored as -1, which the send loop skips.
                if (::poll(&p, 1, 1000) > 0) clients.push_back(::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
                for (int c : clients)
                    if (trickle && c >= 0) ::send(c, "H", 1, MSG_NOSIGNAL);
            }
            for (int c : clients) ::close(c);
        });
    }
    ~MuteServer() {
        stop_ = true;
        thread_.join();
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(listener_.port()); }

private:
    // Declared before thread_, so the listener exists when the thread starts and is destroyed only
    // after the join.
    LoopbackSocket listener_{SOCK_STREAM};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(CupsWithoutServer, AServerThatNeverAnswersCannotBeReached) {
    TempMachine machine;
    const std::string path = (machine.root() / "nozzle.prn").string();
    std::ofstream(path) << "data";
    // Runs once with a silent server and once with one that trickles bytes; each time the feeder
    // must give up with exit code 2 within 25 s.
    for (bool trickle : {false, true}) {
        MuteServer server(trickle);
        ::setenv("CUPS_SERVER", server.address().c_str(), 1);
        ::setenv("QMX4_SPOOLER", "cups", 1);
        const auto start = std::chrono::steady_clock::now();
        ProgramResult r = runProgram("JobFeeder4", {"-v", "Raw", path}, machine.root());
        ::unsetenv("QMX4_SPOOLER");
        ::unsetenv("CUPS_SERVER");
        EXPECT_EQ(r.exitCode, 2) << trickle;
        EXPECT_NE(r.err.find("CUPS server " + server.address() + " cannot be reached"), std::string::npos) << r.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25)) << trickle;
    }
}

TEST(SpoolerChoiceByEnvironment, AnUnknownSpoolerIsRefused) {
    TempMachine machine;
    ::setenv("QMX4_SPOOLER", "lpr", 1);
    // The spooler name is checked before the file, which does not exist; exit code 255 and the
    // name quoted show the refusal.
    ProgramResult r = runProgram("JobFeeder4", {"-v", "Raw", "x.prn"}, machine.root());
    ::unsetenv("QMX4_SPOOLER");
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(r.err.find("QMX4_SPOOLER=\"lpr\""), std::string::npos) << r.err;
}

}  // namespace

// The registry and the services belong to the machine whichever spooler is chosen; with CUPS only
// the printers and their jobs are the system's, changed with its own tools.
class AdministrationBySpooler : public ::testing::TestWithParam<std::string> {
protected:
    // Every test starts with both variables set, and TearDown unsets both so they do not reach
    // other tests.
    void SetUp() override {
        // Nothing here may need a server: none answers on this port.
        const std::string address = "127.0.0.1:" + std::to_string(freeTcpPort());
        ::setenv("CUPS_SERVER", address.c_str(), 1);
        ::setenv("QMX4_SPOOLER", GetParam().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QMX4_SPOOLER");
        ::unsetenv("CUPS_SERVER");
    }
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }

    TempMachine machine;
};

TEST_P(AdministrationBySpooler, RegistryAndServicesStayTheMachinesPrintersFollowTheSpooler) {
    EXPECT_EQ(qmx4({"registry", "set", "HKCU\\Software\\Orvane", "Probe", "value"}).exitCode, 0);
    EXPECT_EQ(qmx4({"registry", "get", "HKCU\\Software\\Orvane", "Probe"}).out, "value\n");
    EXPECT_EQ(qmx4({"tcpip-port", "IP_10.0.0.9", "10.0.0.9"}).exitCode, 0);
    ProgramResult stop = qmx4({"service", "Schedule", "stop"});
    EXPECT_EQ(stop.exitCode, 0) << stop.err;
    EXPECT_EQ(stop.out, "Schedule: stopped\n");
    EXPECT_EQ(qmx4({"service", "Schedule", "start"}).out, "Schedule: running\n");

    // The four printer changes succeed with the embedded spooler, apart from the one about job 1;
    // under CUPS each of them is refused.
    const bool cups = GetParam() == "cups";
    const std::vector<std::vector<std::string>> changes = {
        {"printer", "add", "Plotter", "Mutoh VJ-1618 QMX4"},
        {"printer", "status", "Plotter", "PAPER_OUT"},
        {"printer", "job", "Plotter", "1", "PAUSED"},
        {"printer", "remove", "Plotter"},
    };
    for (const auto& change : changes) {
        ProgramResult r = qmx4(change);
        if (!cups) {
            EXPECT_EQ(r.exitCode, change[1] == "job" ? 1 : 0) << change[1] << ": " << r.err;  // no job 1
            continue;
        }
        // Each refusal exits with 1 and names every one of the system tools in the list below.
        EXPECT_EQ(r.exitCode, 1) << change[1];
        for (const char* tool : {"belong to the system", "lpadmin", "cupsenable", "cupsdisable", "cancel"})
            EXPECT_NE(r.err.find(tool), std::string::npos) << change[1] << ": " << r.err;
    }
}

// Runs each test once with the embedded spooler and once with CUPS.
INSTANTIATE_TEST_SUITE_P(Spoolers, AdministrationBySpooler, ::testing::Values("embedded", "cups"));
