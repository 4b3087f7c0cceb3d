// The TFTP status monitor: the status file fetched by the system's TFTP client from a real server
// on loopback, and what the monitor reads from its bytes.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "InkMachine.h"
#include "MutohTFTPStatusMon.h"
#include "StatusFile.h"
#include "TftpServer.h"
#include "platform/testing/RecordingProcesses.h"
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
    EXPECT_EQ(BlockMonitor(StatusFile(192).put32(188, 0x80000000)).getCollectorLevel(), static_cast<std::int32_t>(100LL + 0x80000000LL));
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
    EXPECT_EQ(monitor.getInkLevel(1), 0x0D0A);
    EXPECT_EQ(monitor.getInkLevel(2), 0x0A0D);
    EXPECT_EQ(monitor.getCollectorLevel(), 100);
    EXPECT_EQ(monitor.getPrinterStatus(), u"Printing");

    // A short file is not used at all: the last block stays.
    serve(StatusFile(191).put16(146, 12));
    EXPECT_FALSE(monitor.refreshStatus());
    EXPECT_EQ(monitor.getFailure(), u"the status file from 127.0.0.1 is short or cannot be read");
    EXPECT_EQ(monitor.getInkLevel(1), 0x0D0A);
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
    EXPECT_EQ(call.options.standardInput.rfind("rexmt 1\ntimeout 5\nget PrStatus PrS", 0), 0u) << call.options.standardInput;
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
