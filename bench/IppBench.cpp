// An IPP ink refresh side by side with CUPS's own ipptool asking the same printer for the same
// attributes, alternating, in one run: the printer is ippeveprinter with four inks and a waste box
// (started with its private DNS-SD daemons by the CUPS tests' helper). Three rows: the monitor's
// refreshStatus in process, `qmx4 ink` as a program, and `ipptool -q` as a program; the ratio that
// counts is program against program.
//   ipp_bench WORK_DIR [RUNS]      (as root: the helper's avahi-daemon keeps its state in /run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "IppEvePrinter.h"
#include "IppInkMonitor.h"
#include "platform/cups/CupsPrinterStatus.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Milliseconds as a fractional double, so refreshes that take less than a millisecond still show
// differences.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts its own copy. The median is element size/2, the upper middle for even counts; v is never
// empty because runs is at least 1.
void show(const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("  %-28s best %7.2f ms   median %7.2f ms\n", name, v.front(), v[v.size() / 2]);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Five supplies for ippeveprinter: four inks at 72, 40, 9 and 55 percent, and a waste box at 70.
// The levels printed at the end can be checked against these.
const char* const supplies =
    "ATTR octetString printer-supply "
    "\"index=1;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=72;colorantname=cyan;\","
    "\"index=2;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=40;colorantname=magenta;\","
    "\"index=3;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=9;colorantname=yellow;\","
    "\"index=4;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=55;colorantname=black;\","
    "\"index=5;class=receptacleThatIsFilled;type=wasteInk;unit=percent;maxcapacity=100;level=70;colorantname=unknown;\"\n"
    "ATTR textWithoutLanguage printer-supply-description \"Cyan Ink\",\"Magenta Ink\",\"Yellow Ink\",\"Black Ink\",\"Waste Ink Box\"\n";

// The request refreshStatus sends, as an ipptool test.
const char* const request =
    "{\n  OPERATION Get-Printer-Attributes\n  GROUP operation-attributes-tag\n"
    "  ATTR charset attributes-charset utf-8\n  ATTR naturalLanguage attributes-natural-language en\n"
    "  ATTR uri printer-uri $uri\n  ATTR name requesting-user-name $user\n"
    "  ATTR keyword requested-attributes printer-supply,printer-supply-description,marker-levels,marker-names,"
    "marker-colors,marker-types,printer-state,printer-state-reasons,printer-state-message\n"
    "  STATUS successful-ok\n}\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ipp_bench WORK_DIR [RUNS]\n");
        return 2;
    }
    const fs::path work = argv[1];
    // atoi returns 0 for text that is not a number, and max clamps that to a single run.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    // Clears any machine folder left from an earlier run, so "machine init" starts fresh.
    fs::remove_all(work);
    fs::create_directories(work / "machine");
    IppEvePrinter printer(supplies);
    if (!printer.unavailable().empty()) {
        std::fprintf(stderr, "ipp_bench: %s\n", printer.unavailable().c_str());
        return 1;
    }
    const fs::path machineFolder = work / "machine";
    const fs::path test = work / "supplies.test";
    // The temporary stream is closed at the end of this statement, so ipptool always reads the
    // complete test.
    std::ofstream(test) << request;
    // The order matters: the machine is created, then port IP_bench reaching the printer's URI,
    // then printer Bench on that port. The first command that fails stops the bench, and args[0]
    // names it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"machine", "init"},
                                                 {"tcpip-port", "IP_bench", printer.uri()},
                                                 {"printer", "add", "Bench", "Orvane IPW-2400 QMX4", "IP_bench"}})
        if (qmx::test::runProgram("qmx4", args, machineFolder).exitCode != 0) {
            std::fprintf(stderr, "ipp_bench: qmx4 %s failed\n", args[0].c_str());
            return 1;
        }
    ::setenv("QMX4_MACHINE", machineFolder.c_str(), 1);
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    qmx::CupsPrinterStatus status(false);
    // statusInstalled is declared after status and so is destroyed before it; status outlives the
    // installation.
    qmx::ScopedAdapter<qmx::PrinterStatus> statusInstalled(status);
    IppInkMonitor monitor(u"Bench");

    std::vector<double> refreshes, programs, tools;
    // The three measurements share their boundary clock readings (t1, t2), so no time falls
    // between them. Their fixed order gives each the same position in every run.
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        const bool refreshed = monitor.refreshStatus();
        auto t1 = Clock::now();
        const int ink = qmx::test::runProgram("qmx4", {"ink", "Bench"}, machineFolder).exitCode;
        auto t2 = Clock::now();
        const int tool = qmx::test::runProgram("/usr/bin/ipptool", {"-q", printer.uri(), test.string()}, machineFolder).exitCode;
        auto t3 = Clock::now();
        // One failure in any of the three ends the whole bench. A failed refresh is reported with
        // the monitor's failure text instead of "true".
        if (!refreshed || ink != 0 || tool != 0) {
            std::fprintf(stderr, "ipp_bench: run %d failed (refresh %s, qmx4 ink %d, ipptool %d)\n", i + 1,
                         refreshed ? "true" : qmx::toUtf8(monitor.getFailure()).c_str(), ink, tool);
            return 1;
        }
        refreshes.push_back(ms(t1 - t0));
        programs.push_back(ms(t2 - t1));
        tools.push_back(ms(t3 - t2));
    }
    std::printf("%d runs each, alternating, against ippeveprinter on %s\n", runs, printer.uri().c_str());
    show("refreshStatus (in process)", refreshes);
    show("qmx4 ink (program)", programs);
    show("ipptool -q (program)", tools);
    // The ratios use medians, so one slow run on either side does not skew them.
    std::printf("ratio qmx4 ink / ipptool (medians) %.2f;  refreshStatus / ipptool %.2f\n", median(programs) / median(tools),
                median(refreshes) / median(tools));
    // These are the levels from the last refreshStatus of the loop.
    std::printf("levels read: %d inks, first %d %%, collector %d %%\n", monitor.getInkCount(), monitor.getInkLevel(1),
                monitor.getCollectorLevel());
    return 0;
}
