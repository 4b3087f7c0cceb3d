// The TFTP status monitor: the status file fetched by the system's TFTP client from a real server
// on loopback, and what the monitor reads from its bytes.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "InkMachine.h"
#include "MutohTFTPStatusMon.h"
#include "StatusFile.h"
#include "TftpServer.h"
#include "platform/testing/RecordingProcesses.h"
#include "support/LoopbackSocket.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// Sets the block directly, for what the monitor reads from it.
class BlockMonitor : public MutohTFTPStatusMon {
public:
    explicit BlockMonitor(const StatusFile& file) : MutohTFTPStatusMon(u"P") {
        std::copy_n(file.bytes().begin(), statusBlock.size(), statusBlock.begin());
    }
};

TEST(MutohStatusBlock, LevelsAreSignedBigEndian) {
    StatusFile file(192);
    file.put16(146, 0x0055).put16(150, 0xFFFF).put16(174, 100).put32(188, 30);
    BlockMonitor m(file);
    EXPECT_EQ(m.getInkLevel(1), 85);
    EXPECT_EQ(m.getInkLevel(2), -1);
    EXPECT_EQ(m.getInkLevel(3), 0);
    EXPECT_EQ(m.getInkLevel(8), 100);
    EXPECT_EQ(m.getInkLevel(9), 0);  // the first half of the waste field
    EXPECT_EQ(m.getInkLevel(0), -1);
    EXPECT_EQ(m.getInkLevel(10), -1);
    EXPECT_EQ(m.getCollectorLevel(), 70);
    EXPECT_EQ(BlockMonitor(StatusFile(192)).getCollectorLevel(), 100);
    // Values that are no percentage (a garbled file) are unknown: -1, as a slot without a level.
    EXPECT_EQ(BlockMonitor(StatusFile(192).put32(188, 0x80000000)).getCollectorLevel(), -1);
    EXPECT_EQ(BlockMonitor(StatusFile(192).put32(188, 101)).getCollectorLevel(), -1);
    EXPECT_EQ(BlockMonitor(StatusFile(192).put32(188, 100)).getCollectorLevel(), 0);
    EXPECT_EQ(BlockMonitor(StatusFile(192).put16(146, 12910)).getInkLevel(1), -1);
    EXPECT_EQ(BlockMonitor(StatusFile(192).put16(146, 101)).getInkLevel(1), -1);
}

TEST(MutohStatusBlock, StateTextsInTheirOrder) {
    struct Case {
        std::uint32_t ready, printing, noMedia, notCharged, cover;
        const char16_t* text;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1, u"Printing"},
        {1, 0, 1, 1, 1, u"No media"},
        {1, 0, 0, 1, 1, u"Ink not charged"},
        {1, 0, 0, 0, 2, u"Cover open or lever up"},
        {0, 0, 0, 0, 2, u"Cover open or lever up"},
        {1, 0, 0, 0, 0, u"Ready"},
        {0, 0, 0, 0, 0, u"Unknown"},
        {2, 2, 2, 2, 0, u"Unknown"},  // only the value 1 counts for the first four
    };
    for (const Case& c : cases) {
        StatusFile file(192);
        file.put32(32, c.ready).put32(36, c.printing).put32(40, c.noMedia).put32(44, c.notCharged).put32(48, c.cover);
        EXPECT_EQ(BlockMonitor(file).getPrinterStatus(), c.text)
            << c.ready << c.printing << c.noMedia << c.notCharged << c.cover;
    }
}

TEST(MutohStatusBlock, CopiesKeepTheBlock) {
    BlockMonitor m(StatusFile(192).put16(146, 42));
    MutohTFTPStatusMon copy(m);
    MutohTFTPStatusMon assigned(u"other");
    assigned = m;
    EXPECT_EQ(copy.getInkLevel(1), 42);
    EXPECT_EQ(assigned.getInkLevel(1), 42);
}

// A printer on a standard TCP/IP port whose status file a real in.tftpd serves on loopback.
class TftpPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string why = TftpServer::whyUnavailable(); !why.empty()) GTEST_SKIP() << why;
        fs::create_directories(served);
        server = std::make_unique<TftpServer>(served);
        if (!server->unavailable().empty()) GTEST_SKIP() << server->unavailable();
        machine.addPrinter(u"Plotter", u"IP_127.0.0.1");
        machine.setTcpipPort(u"IP_127.0.0.1", u"127.0.0.1", server->port());
    }
    void serve(const StatusFile& file) { writeText(served / "PrStatus", file.bytes()); }

    InkMachine machine;
    fs::path served = machine.root() / "tftpboot";
    std::unique_ptr<TftpServer> server;
};

TEST_F(TftpPrinter, AFileOfAtLeast192BytesIsReadAndTheTemporaryFileDeleted) {
    MutohTFTPStatusMon monitor(u"Plotter");
    serve(StatusFile(192).put16(146, 0x0055).put16(150, 0xFFFF).put32(188, 30).put32(32, 1));
    ASSERT_TRUE(monitor.refreshStatus());
    EXPECT_EQ(monitor.getInkLevel(1), 85);
    EXPECT_EQ(monitor.getInkLevel(2), -1);
    EXPECT_EQ(monitor.getCollectorLevel(), 70);
    EXPECT_EQ(monitor.getPrinterStatus(), u"Ready");
    EXPECT_TRUE(machine.tempFiles().empty());

    // Longer files: the first 192 bytes count. Line ends travel untouched (binary mode).
    StatusFile longer(300);
    longer.put16(146, 0x0D0A).put16(150, 0x0A0D).put32(36, 1);
    for (std::size_t i = 192; i < 300; i += 2) longer.put16(i, 0x7777);
    serve(longer);
    ASSERT_TRUE(monitor.refreshStatus());
    // No percentages: shown as unknown (-1), not as numbers.
    EXPECT_EQ(monitor.getInkLevel(1), -1);
    EXPECT_EQ(monitor.getInkLevel(2), -1);
    EXPECT_EQ(monitor.getCollectorLevel(), 100);
    EXPECT_EQ(monitor.getPrinterStatus(), u"Printing");

    // A short file is not used at all: the last block stays.
    serve(StatusFile(191).put16(146, 12));
    EXPECT_FALSE(monitor.refreshStatus());
    EXPECT_EQ(monitor.getFailure(), u"the status file from 127.0.0.1 is short or cannot be read");
    EXPECT_EQ(monitor.getPrinterStatus(), u"Printing");
    EXPECT_TRUE(machine.tempFiles().empty());
}

TEST_F(TftpPrinter, NoStatusFileOnTheServer) {
    CapturedConsole console;
    EXPECT_FALSE(MutohTFTPStatusMon(u"Plotter").refreshStatus());
    EXPECT_TRUE(machine.tempFiles().empty());
    EXPECT_EQ(console.err, "");
}

// No server at all: a port nobody listens on, and a "printer" that takes the packets and never answers.
TEST(TftpNoServer, FailsWithoutLeavingAFile) {
    if (::access("/usr/bin/tftp", X_OK) != 0) GTEST_SKIP() << "the TFTP client (tftp-hpa) is not installed";
    InkMachine machine;
    machine.addPrinter(u"Closed", u"IP_closed");
    machine.setTcpipPort(u"IP_closed", u"127.0.0.1", freeUdpPort());
    EXPECT_FALSE(MutohTFTPStatusMon(u"Closed").refreshStatus());
    EXPECT_TRUE(machine.tempFiles().empty());

    int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&a), &size);
    machine.addPrinter(u"Silent", u"IP_silent");
    machine.setTcpipPort(u"IP_silent", u"127.0.0.1", ntohs(a.sin_port));
    auto start = std::chrono::steady_clock::now();
    MutohTFTPStatusMon silentPrinter(u"Silent");
    EXPECT_FALSE(silentPrinter.refreshStatus());
    EXPECT_EQ(silentPrinter.getFailure(), u"no answer from 127.0.0.1 within 5 s");
    // The client gives up after about five seconds, not after its usual 25.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(machine.tempFiles().empty());
    ::close(silent);
}

TEST_F(TftpPrinter, AFileFarLargerThanAStatusFileIsNotFetchedWhole) {
    StatusFile big(200 * 1024);
    big.put16(146, 50);
    serve(big);
    EXPECT_FALSE(MutohTFTPStatusMon(u"Plotter").refreshStatus());
    EXPECT_TRUE(machine.tempFiles().empty());
}

// A printer that sends its status file block by block as it likes: each block of 512 bytes after
// `delay`, and none after the first `blocks` (0: never an end).
class SlowTftpPrinter {
public:
    SlowTftpPrinter(std::chrono::milliseconds delay, int blocks) {
        thread_ = std::thread([this, delay, blocks] {
            char packet[516];
            sockaddr_in client{};
            socklen_t length = sizeof client;
            pollfd p{listener_.fd(), POLLIN, 0};
            while (!stop_ && ::poll(&p, 1, 100) <= 0) {
            }
            if (stop_ || ::recvfrom(listener_.fd(), packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&client), &length) < 0) return;
            for (std::uint16_t block = 1; !stop_ && (blocks == 0 || block <= blocks); ++block) {
                for (auto waited = std::chrono::milliseconds(0); !stop_ && waited < delay; waited += std::chrono::milliseconds(50))
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                std::memset(packet, 0, sizeof packet);
                packet[1] = 3;  // DATA
                packet[2] = static_cast<char>(block >> 8);
                packet[3] = static_cast<char>(block & 0xFF);
                packet[4 + 146 + 1] = 50;  // slot 1 at 50 % in every block
                ::sendto(listener_.fd(), packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&client), length);
            }
        });
    }
    ~SlowTftpPrinter() {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t port() const { return listener_.port(); }

private:
    LoopbackSocket listener_{SOCK_DGRAM};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A transfer that is never finished is never read: neither one the client gives up half way nor
// one that goes on block by block past the refresh's deadline.
TEST(TftpNoServer, AnUnfinishedTransferGivesNoLevels) {
    if (::access("/usr/bin/tftp", X_OK) != 0) GTEST_SKIP() << "the TFTP client (tftp-hpa) is not installed";
    InkMachine machine;
    machine.addPrinter(u"Slow", u"IP_slow");
    struct Case {
        std::chrono::milliseconds delay;
        int blocks;
        std::chrono::seconds within;
    };
    for (const Case& c : {Case{std::chrono::milliseconds(0), 1, std::chrono::seconds(12)},
                          Case{std::chrono::milliseconds(800), 0, std::chrono::seconds(20)}}) {
        SlowTftpPrinter printer(c.delay, c.blocks);
        machine.setTcpipPort(u"IP_slow", u"127.0.0.1", printer.port());
        const auto start = std::chrono::steady_clock::now();
        MutohTFTPStatusMon monitor(u"Slow");
        EXPECT_FALSE(monitor.refreshStatus()) << c.blocks;
        EXPECT_LT(std::chrono::steady_clock::now() - start, c.within) << c.blocks;
        EXPECT_EQ(monitor.getInkLevel(1), 0);
        EXPECT_TRUE(machine.tempFiles().empty());
    }
}

TEST(TftpClient, RunsInBinaryModeWithTheHostAsOneArgument) {
    InkMachine machine;
    machine.addPrinter(u"Plotter", u"IP_x");
    machine.setTcpipPort(u"IP_x", u"printer one; rm -rf /", 6969);
    qmx::RecordingProcesses processes(0);
    EXPECT_FALSE(MutohTFTPStatusMon(u"Plotter").refreshStatus());
    ASSERT_EQ(processes.calls.size(), 1u);
    const auto& call = processes.calls[0];
    EXPECT_EQ(call.program, "tftp");
    EXPECT_EQ(call.args, (std::vector<std::string>{"-m", "binary", "printer one; rm -rf /", "6969"}));
    EXPECT_EQ(call.options.workingDirectory, (machine.root() / "Windows/Temp/").string());
    EXPECT_TRUE(call.options.hidden);
    EXPECT_EQ(call.options.standardInput.rfind("verbose\nrexmt 1\ntimeout 5\nget PrStatus PrS", 0), 0u)
        << call.options.standardInput;
    // One deadline for the whole transfer, and a bound on the file far above what is used.
    EXPECT_EQ(call.options.timeLimit, 15000u);
    EXPECT_EQ(call.options.largestFile, 64u * 1024);
    EXPECT_TRUE(machine.tempFiles().empty());
}

TEST(TftpClient, NoHostOrAHostThatReadsAsAnOptionRunsNoClient) {
    InkMachine machine;
    machine.addPrinter(u"USB", u"USB001");
    machine.addPrinter(u"Dash", u"IP_dash");
    machine.setTcpipPort(u"IP_dash", u"-v");
    qmx::RecordingProcesses processes(0);
    MutohTFTPStatusMon usb(u"USB");
    EXPECT_FALSE(usb.refreshStatus());
    EXPECT_EQ(usb.getFailure(), u"the printer's port has no address (the \"HostName\" of its standard TCP/IP port)");
    EXPECT_FALSE(MutohTFTPStatusMon(u"Dash").refreshStatus());
    EXPECT_FALSE(MutohTFTPStatusMon(u"Nobody").refreshStatus());
    EXPECT_TRUE(processes.calls.empty());
    EXPECT_TRUE(machine.tempFiles().empty());
}

TEST(TftpClient, NoClientOnTheProgramPath) {
    InkMachine machine;
    machine.addPrinter(u"Plotter", u"IP_127.0.0.1");
    machine.setTcpipPort(u"IP_127.0.0.1", u"127.0.0.1", freeUdpPort());
    fs::create_directories(machine.root() / "empty-bin");
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (machine.root() / "empty-bin").c_str(), 1);
    bool refreshed = MutohTFTPStatusMon(u"Plotter").refreshStatus();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(refreshed);
    EXPECT_TRUE(machine.tempFiles().empty());
}

}  // namespace
