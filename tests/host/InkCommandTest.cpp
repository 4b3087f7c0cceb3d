// qmx4 ink, standin and tcpip-port: a printer's ink levels through its product's status monitor,
// as a person asks for them.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;

namespace {

// Each test gets a fresh machine with driver files and products installed but no presets, since
// ink only needs a product's status monitor.
class InkCommand : public ::testing::Test {
protected:
    void SetUp() override {
        machine.installDriverFiles();
        machine.installProducts();
    }
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }

    TempMachine machine;
};

// The printer name declared by the sample product MPW7140-CMYK. Adding a printer with this driver
// name ties the printer to that product and its status monitor.
const std::string aficio = "Aficio MP W7140 QMX4";

}  // namespace

TEST_F(InkCommand, LevelsThroughTheProductsStatusLibrary) {
    ASSERT_EQ(qmx4({"printer", "add", "Shop / floor 2", aficio}).exitCode, 0);
    // standin writes a per-printer file of values that the status library reads in place of a real
    // printer. supplies and quantities are parallel lists: supply 4 has 70, supply 1 has 20,
    // supply 5 has 90 and supply 9 has 55.
    ProgramResult set = qmx4({"standin", "Shop / floor 2", "model=MP W7140", "supplies=4 1 5 9", "quantities=70 20 90 55"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The "/" characters of the printer name are written as %2F, so the whole name fits in one
    // file name.
    EXPECT_NE(set.out.find("BidiStandIn/Shop %2F floor 2.txt\n"), std::string::npos) << set.out;

    ProgramResult ink = qmx4({"ink", "Shop / floor 2"});
    EXPECT_EQ(ink.exitCode, 0) << ink.err;
    // Cyan follows supply 1 at 20 and black follows supply 4 at 70. The lines come in a fixed
    // order, not in the order the supplies were given.
    EXPECT_EQ(ink.out,
              "Printer       Shop / floor 2\n"
              "Product       MPW7140-CMYK (status monitor AficioAPI)\n"
              "cyan          20 %\n"
              "magenta       0 %\n"
              "yellow        0 %\n"
              "black         70 %\n"
              "waste supply  90 %\n"
              "collector     10 %\n"
              "State         offline, ready\n");
    // The library's report is a diagnostic: shown with -v only, on standard error.
    EXPECT_EQ(ink.err, "");
    // Levels that are no percentage are not shown as numbers.
    ASSERT_EQ(qmx4({"standin", "Shop / floor 2", "quantities=12910 20 90 55"}).exitCode, 0);
    // A quantity of 12910 is no percentage, so black is shown as unknown rather than as a number.
    EXPECT_NE(qmx4({"ink", "Shop / floor 2"}).out.find("black         unknown\n"), std::string::npos);
    // Restores the first quantities so the verbose run below reports the same values as before.
    ASSERT_EQ(qmx4({"standin", "Shop / floor 2", "quantities=70 20 90 55"}).exitCode, 0);
    ProgramResult verbose = qmx4({"-v", "ink", "Shop / floor 2"});
    // -v puts the library's own trace on standard error. Supply 9, the fourth one given (#03
    // counting from 0), is traced as UNKNOWN with its raw quantity 55.
    EXPECT_NE(verbose.err.find("printer model name = [MP W7140]\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("  #03:lpSupplyID = 9 UNKNOWN, Quantity = 55\n"), std::string::npos) << verbose.err;

    // The supplies request fails with the printer offline and nothing cached: one line, no levels.
    ASSERT_EQ(qmx4({"standin", "Shop / floor 2", "fail=0xC00400:101"}).exitCode, 0);
    // Even when the status cannot be read, the printer and product header still go to standard
    // output. Then ink exits 1 with the reason on standard error and prints no level lines.
    ProgramResult offline = qmx4({"ink", "Shop / floor 2"});
    EXPECT_EQ(offline.exitCode, 1);
    EXPECT_EQ(offline.out, "Printer       Shop / floor 2\nProduct       MPW7140-CMYK (status monitor AficioAPI)\n");
    EXPECT_EQ(offline.err, "qmx4: the printer's status cannot be read: the status library reports the printer offline, ready, "
                           "with no levels kept\n");
}

TEST_F(InkCommand, AStatusLibraryThatCannotReadThePrinterShowsNoLevels) {
    ASSERT_EQ(qmx4({"printer", "add", "Dark", aficio}).exitCode, 0);
    // No standin is written for this printer. The test checks only that no percent sign appears
    // and that the error says the status cannot be read.
    ProgramResult ink = qmx4({"ink", "Dark"});  // the library knows no such printer
    EXPECT_EQ(ink.exitCode, 1);
    EXPECT_EQ(ink.out.find('%'), std::string::npos) << ink.out;
    EXPECT_NE(ink.err.find("cannot be read"), std::string::npos) << ink.err;
}

TEST_F(InkCommand, RefusedSettingsAndPrintersWithoutAMonitor) {
    // Each standin setting is checked before anything is written. A non-numeric supply, an unknown
    // key and a malformed failure value are all usage errors (exit 2).
    EXPECT_EQ(qmx4({"standin", "P", "supplies=1 two"}).exitCode, 2);
    EXPECT_EQ(qmx4({"standin", "P", "colour=red"}).exitCode, 2);
    EXPECT_EQ(qmx4({"standin", "P", "fail=0x400"}).exitCode, 2);
    ProgramResult longName = qmx4({"standin", std::string(90, '/'), "online=1"});  // each "/" is "%2F" in the file name
    EXPECT_EQ(longName.exitCode, 2);
    EXPECT_NE(longName.err.find("too long"), std::string::npos) << longName.err;
    // 70000 exceeds the largest TCP port number, 65535, and a backslash is refused in a port name.
    // Both are usage errors.
    EXPECT_EQ(qmx4({"tcpip-port", "IP_x", "10.0.0.1", "70000"}).exitCode, 2);
    EXPECT_EQ(qmx4({"tcpip-port", "a\\b", "10.0.0.1"}).exitCode, 2);

    // A printer the spooler does not know is a runtime failure (exit 1), not a usage error.
    EXPECT_EQ(qmx4({"ink", "Nobody"}).exitCode, 1);
    ASSERT_EQ(qmx4({"printer", "add", "Other", "Some other driver"}).exitCode, 0);
    ProgramResult other = qmx4({"ink", "Other"});
    EXPECT_EQ(other.exitCode, 1);
    // A printer whose driver name matches no valid product has no status monitor to ask.
    EXPECT_NE(other.err.find("no valid product has the printer name \"Some other driver\""), std::string::npos) << other.err;
}

TEST_F(InkCommand, ATftpPrinterOnAUsbPortHasNoLevels) {
    ASSERT_EQ(qmx4({"printer", "add", "Plotter", "Mutoh VJ-1618 QMX4"}).exitCode, 0);
    ProgramResult ink = qmx4({"ink", "Plotter"});
    EXPECT_EQ(ink.exitCode, 1);
    // This printer has a product, but its monitor needs the HostName of a standard TCP/IP port. So
    // the header is shown and the levels are refused.
    EXPECT_EQ(ink.out, "Printer       Plotter\nProduct       VJ1618-CMYK (status monitor MutohTFTP)\n");
    EXPECT_EQ(ink.err, "qmx4: the printer's status cannot be read: the printer's port has no address (the \"HostName\" of "
                       "its standard TCP/IP port)\n");

    // tcpip-port stores the address as the port's HostName under the registry key read back below.
    // Port 6969 is within range, so it is accepted.
    ProgramResult port = qmx4({"tcpip-port", "IP_10.1.2.3", "10.1.2.3", "6969"});
    EXPECT_EQ(port.exitCode, 0) << port.err;
    EXPECT_EQ(qmx4({"registry", "get", "HKLM\\SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_10.1.2.3",
                    "HostName"}).out,
              "10.1.2.3\n");
}
