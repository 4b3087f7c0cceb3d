// The status-library monitor against the stand-in status library of the build, which answers from
// a description file per printer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "AficioInkMonitor.h"
#include "InkMachine.h"
#include "standin/StandInDescription.h"

using namespace qmx::test;
namespace fs = std::filesystem;

namespace {

const char* const library = "BidiStandIn.so";

class StatusLibraryPrinter : public ::testing::Test {
protected:
    void SetUp() override { machine.installDriverFiles(); }
    void describe(const std::u16string& printer, const standin::Description& d) {
        writeText(qmx::toUtf8(standin::descriptionPath(printer)), standin::formatDescription(d));
    }
    // A printer that answers every request.
    standin::Description fullPrinter() const {
        // Supplies and quantities pair by position: supply 4 has 70, 1 has 20, 5 has 90 and 9 has
        // 55. The report names 5 as waste, so the collector level is 100 - 90 = 10.
        return {{"model", "Aficio MP W7140"}, {"online", "1"},     {"error", "0"},
                {"status", "3 7"},            {"trays", "1 2"},    {"papers", "10 11"},
                {"rests", "100 50"},          {"counters", "1 2"}, {"counts", "12345 678"},
                {"supplies", "4 1 5 9"},      {"quantities", "70 20 90 55"}};
    }

    InkMachine machine;
    CapturedConsole console;
};

// Counts end in "\r\n" and entries in "\n"; identifiers the monitor does not know print as
// UNKNOWN.
const std::string fullReport =
    "printer model name = [Aficio MP W7140]\n"
    "The printer is ready.\n"
    "The printer is online.\n"
    "Number of Status = 2\r\n"
    "  #00: wID = 3\n"
    "  #01: wID = 7\n"
    "Number of TRAY = 2\r\n"
    "  #00: wID = 1, PaperID = 10, RestID = 100\n"
    "  #01: wID = 2, PaperID = 11, RestID = 50\n"
    "Number of Counter = 2\r\n"
    "  #00:lpCounterID = 1 TOTAL, Counter = 12345\n"
    "  #01:lpCounterID = 2 UNKNOWN, Counter = 678\n"
    "Number of Quantity = 4\r\n"
    "  #00:lpSupplyID = 4 BLACK, Quantity = 70\n"
    "  #01:lpSupplyID = 1 CYAN, Quantity = 20\n"
    "  #02:lpSupplyID = 5 WASTE, Quantity = 90\n"
    "  #03:lpSupplyID = 9 UNKNOWN, Quantity = 55\n";

TEST_F(StatusLibraryPrinter, ReportsEverythingAndKeepsTheSuppliesItReads) {
    // This first description reports only supplies 2 and 3, so only those levels are set when the
    // constructor refreshes.
    standin::Description d = fullPrinter();
    d["supplies"] = "2 3";
    d["quantities"] = "33 44";
    describe(u"Aficio", d);
    AficioInkMonitor monitor(u"Aficio", qmx::fromUtf8(library));  // the constructor refreshes once
    EXPECT_EQ(monitor.getInkLevel(2), 33);
    EXPECT_EQ(monitor.getInkLevel(3), 44);

    // The full description has no supplies 2 and 3. The refresh below must leave their earlier
    // levels in place while it sets 1, 4 and 5.
    describe(u"Aficio", fullPrinter());
    console.out.clear();
    EXPECT_TRUE(monitor.refreshStatus());
    EXPECT_EQ(console.out, fullReport);
    EXPECT_EQ(monitor.getInkLevel(1), 20);
    EXPECT_EQ(monitor.getInkLevel(2), 33);  // not reported: kept
    EXPECT_EQ(monitor.getInkLevel(3), 44);
    EXPECT_EQ(monitor.getInkLevel(4), 70);
    EXPECT_EQ(monitor.getInkLevel(5), 90);
    EXPECT_EQ(monitor.getCollectorLevel(), 10);
    // Slots outside 1 to 5 answer -1.
    EXPECT_EQ(monitor.getInkLevel(0), -1);
    EXPECT_EQ(monitor.getInkLevel(6), -1);
    EXPECT_EQ(monitor.getPrinterStatus(), u"online, ready");  // what the library says of the printer
}

TEST_F(StatusLibraryPrinter, StateBytesAndListsOfDifferentLengths) {
    standin::Description d = fullPrinter();
    // An online value of "0" and an error value of "1" give the "error" and "offline" lines; an
    // empty status list gives a count of 0.
    d["online"] = "0";
    d["error"] = "1";
    d["status"] = "";
    // In paired lists of unequal length the longer one sets the count and missing entries print as
    // 0. Trays "1" with rests "100 50" gives two trays, the second with wID 0; supplies "1" with
    // quantities "15 16" gives two supplies, the second with id 0 and UNKNOWN.
    d["trays"] = "1";
    d["papers"] = "";
    d["rests"] = "100 50";
    d["supplies"] = "1";
    d["quantities"] = "15 16";
    describe(u"Odd", d);
    AficioInkMonitor monitor(u"Odd", qmx::fromUtf8(library));
    EXPECT_EQ(console.out,
              "printer model name = [Aficio MP W7140]\n"
              "The printer is error.\n"
              "The printer is offline.\n"
              "Number of Status = 0\r\n"
              "Number of TRAY = 2\r\n"
              "  #00: wID = 1, PaperID = 0, RestID = 100\n"
              "  #01: wID = 0, PaperID = 0, RestID = 50\n"
              "Number of Counter = 2\r\n"
              "  #00:lpCounterID = 1 TOTAL, Counter = 12345\n"
              "  #01:lpCounterID = 2 UNKNOWN, Counter = 678\n"
              "Number of Quantity = 2\r\n"
              "  #00:lpSupplyID = 1 CYAN, Quantity = 15\n"
              "  #01:lpSupplyID = 0 UNKNOWN, Quantity = 16\n");
    EXPECT_EQ(monitor.getInkLevel(1), 15);
}

TEST_F(StatusLibraryPrinter, FailingRequests) {
    struct Case {
        const char* fail;
        std::string report;
        bool levelsRead;
    };
    const std::string model = "printer model name = [Aficio MP W7140]\n";
    const std::string state = "The printer is ready.\nThe printer is online.\nNumber of Status = 2\r\n  #00: wID = 3\n  #01: wID = 7\n";
    // The tray part of fullReport runs from "Number of TRAY" up to, but not including, "Number of
    // Counter"; its length is the difference of the two positions.
    const std::string trays = fullReport.substr(fullReport.find("Number of TRAY"), fullReport.find("Number of Counter") - fullReport.find("Number of TRAY"));
    const std::string noCache = "The printer is offline or error, and no cache information.\n";
    const Case cases[] = {
        {"0x400:102", fullReport, true},  // the data is there all the same
        {"0x400:101", "error - cannot get the printer's model name information.\n", false},
        {"0x400:5", "error - cannot get the printer's model name information.\n", false},
        {"0xA0418:102", fullReport, true},
        {"0xA0418:101", model + state + noCache, false},
        {"0xA0418:31", model + "error - cannot get the printer's information.\n", false},
        {"0xC00400:102", fullReport, true},
        {"0xC00400:101", model + state + trays + noCache, false},
        {"0xC00400:31", model + state + trays + "error - cannot get the printer's information.\n", false},
    };
    for (const Case& c : cases) {
        standin::Description d = fullPrinter();
        d["fail"] = c.fail;
        describe(u"Failing", d);
        console.out.clear();
        // A fresh monitor per case, so levels read by an earlier case cannot carry over.
        AficioInkMonitor monitor(u"Failing", qmx::fromUtf8(library));
        EXPECT_EQ(console.out, c.report) << c.fail;
        EXPECT_EQ(monitor.getInkLevel(4), c.levelsRead ? 70 : 0) << c.fail;
        EXPECT_EQ(monitor.getCollectorLevel(), c.levelsRead ? 10 : 100) << c.fail;
        // A refresh that read no levels says so, so that none are shown.
        EXPECT_EQ(monitor.refreshStatus(), c.levelsRead) << c.fail;
    }
}

// A monitor whose library name a test changes after it has read the printer once.
class RenamedLibrary : public AficioInkMonitor {
public:
    using AficioInkMonitor::AficioInkMonitor;
    // bidiLibraryName is the name the next refresh loads, so a test can swap it after a good first
    // read.
    void useLibrary(const std::u16string& name) { bidiLibraryName = name; }
};

TEST_F(StatusLibraryPrinter, NoLibraryOrNoPrinterCannotOpenAndKeepsTheLevels) {
    describe(u"Aficio", fullPrinter());
    RenamedLibrary monitor(u"Aficio", qmx::fromUtf8(library));
    // The first read succeeded, so every failure below must keep level 70 and collector 10.
    ASSERT_EQ(monitor.getInkLevel(4), 70);
    // The driver folder as an absolute path, used to build an absolute name that must be refused
    // like the relative ones.
    const std::u16string driver = qmx::fromUtf8((machine.root() / "Windows/System32/spool/drivers/w32x86/3").string());
    // Only a plain file name in the driver folder is loaded: all but the first name that library.
    const std::u16string names[] = {u"NoSuchLibrary.so", u"", u".", u"..", u"../3/BidiStandIn.so",
                                    driver + u"/BidiStandIn.so", u"sub\\BidiStandIn.so"};
    for (const std::u16string& name : names) {
        monitor.useLibrary(name);
        console.out.clear();
        EXPECT_FALSE(monitor.refreshStatus());
        EXPECT_EQ(console.out, "error - cannot open.\n") << qmx::toUtf8(name);
        EXPECT_EQ(monitor.getInkLevel(4), 70);
        EXPECT_EQ(monitor.getCollectorLevel(), 10);
    }
    console.out.clear();
    // A printer with no description cannot be opened either, and the monitor then holds the same
    // defaults as after a failed read: ink 0 and collector 100.
    AficioInkMonitor unknown(u"Not described", qmx::fromUtf8(library));
    EXPECT_EQ(console.out, "error - cannot open.\n");
    EXPECT_EQ(unknown.getInkLevel(1), 0);
    EXPECT_EQ(unknown.getCollectorLevel(), 100);
}

TEST_F(StatusLibraryPrinter, NumbersAreDecimalOrHexadecimalNeverOctal) {
    // "010" is 10, not 8; "0x1F" is 31; "0X10" is 16; "08" is 8. 4294967295, the largest 32-bit
    // value, is kept; 4294967296 overflows and is dropped, as are "0x" with no digits, "1e3" and
    // "-1".
    EXPECT_EQ(standin::numbersOf("010 0x1F 0X10 08 4294967295 4294967296 0x 1e3 -1"),
              (std::vector<std::uint32_t>{10, 31, 16, 8, 4294967295u}));
    // "09" is accepted as decimal, while a bare "0x" gets a message.
    EXPECT_EQ(standin::checkSetting("quantities", "09"), "");
    EXPECT_NE(standin::checkSetting("quantities", "0x"), "");

    standin::Description d = fullPrinter();
    // Leading zeros stay decimal, so "070" and "020" read back as 70 and 20.
    d["quantities"] = "070 020 090 055";
    describe(u"Aficio", d);
    AficioInkMonitor monitor(u"Aficio", qmx::fromUtf8(library));
    EXPECT_EQ(monitor.getInkLevel(4), 70);
    EXPECT_EQ(monitor.getInkLevel(1), 20);
}

TEST_F(StatusLibraryPrinter, ADescriptionThatIsNoSmallRegularFileIsNotRead) {
    const fs::path file = qmx::toUtf8(standin::descriptionPath(u"Aficio"));
    describe(u"Aficio", fullPrinter());
    const fs::path kept = file.string() + ".kept";
    // Moving the description aside frees its path for the FIFO, the link and the copy, and keeps
    // the original to link to and copy from.
    fs::rename(file, kept);
    auto refreshed = [&] {
        console.out.clear();
        AficioInkMonitor monitor(u"Aficio", qmx::fromUtf8(library));
        return monitor.refreshStatus();
    };

    // A FIFO is not waited on; a link to a regular file is read as that file.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The refresh returns false instead of blocking on a FIFO that has no writer.
    EXPECT_FALSE(refreshed());
    fs::remove(file);
    fs::create_symlink(kept, file);
    EXPECT_TRUE(refreshed());
    // More than a description can be (a sparse file, so the test stays small).
    fs::remove(file);
    fs::copy_file(kept, file);
    // 1 << 30 is 1073741824 bytes, far beyond any description; resizing leaves the extra part
    // sparse.
    fs::resize_file(file, std::uintmax_t{1} << 30);
    EXPECT_FALSE(refreshed());
    // The refusal shows as the same "cannot open" error as a missing library.
    EXPECT_EQ(console.out.substr(0, 21), "error - cannot open.\n");
}

}  // namespace
