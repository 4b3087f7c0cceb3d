// Times refreshes of the TFTP status monitor side by side with bare fetches of the same status
// file by the same TFTP client, alternating, in one run; prints best and median of each and their
// ratio. The printer must be set up (a standard TCP/IP port reaching a running TFTP server).
//
//   bench_ink_refresh PRINTER HOST PORT [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MutohTFTPStatusMon.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/ports/Files.h"
#include "platform/ports/Process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double best(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_ink_refresh PRINTER HOST PORT [RUNS]\n");
        return 2;
    }
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    const std::u16string printer = qmx::fromUtf8(argv[1]);
    const std::string host = argv[2], port = argv[3];
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 50;
    const std::string folder = qmx::toUtf8(qmx::FilesPort::current().tempDirectory());

    MutohTFTPStatusMon monitor(printer);
    qmx::ProcessOptions bare;
    bare.workingDirectory = folder;
    bare.hidden = true;
    std::vector<double> refreshes, fetches;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        bool refreshed = monitor.refreshStatus();
        auto t1 = Clock::now();
        int code = qmx::ProcessesPort::current().run("tftp", {"-m", "binary", host, port, "-c", "get", "PrStatus", "bare.bin"}, bare);
        auto t2 = Clock::now();
        std::error_code ec;
        if (!refreshed || code != 0 || fs::file_size(fs::path(folder) / "bare.bin", ec) < MutohTFTPStatusMon::statusSize) {
            std::fprintf(stderr, "run %d: the status file did not arrive (refresh %s, client exit code %d)\n", i + 1,
                         refreshed ? "true" : "false", code);
            return 1;
        }
        fs::remove(fs::path(folder) / "bare.bin", ec);
        refreshes.push_back(ms(t1 - t0));
        fetches.push_back(ms(t2 - t1));
    }
    std::printf("%d runs each, alternating\n", runs);
    std::printf("best:   refreshStatus %7.2f ms   bare tftp fetch %7.2f ms   ratio %.2f\n", best(refreshes), best(fetches),
                best(refreshes) / best(fetches));
    std::printf("median: refreshStatus %7.2f ms   bare tftp fetch %7.2f ms   ratio %.2f\n", median(refreshes),
                median(fetches), median(refreshes) / median(fetches));
    std::printf("levels read: slot 1 %d %%, collector %d %%, state %s\n", monitor.getInkLevel(1), monitor.getCollectorLevel(),
                qmx::toUtf8(monitor.getPrinterStatus()).c_str());
    return 0;
}
