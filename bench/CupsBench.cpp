// JobFeeder4 sending one 256 MiB file through CUPS, side by side with `lp -o raw` of the same file
// to the same queue, in one run: a cupsd of the bench's own with a raw queue whose "printer" is a
// listener here. Each run is timed from the start of the command until the last byte reached the
// printer (and, separately, until the command returned).
//   cups_bench WORK_DIR [RUNS]      (as root: the server runs its jobs as lp)
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "CupsServer.h"
#include "RawPrinter.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint64_t fileSize = 256ull << 20;

struct Times {
    std::vector<long> returned, delivered;
};

long ms(Clock::duration d) { return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

void show(const char* name, std::vector<long> v) {
    std::sort(v.begin(), v.end());
    std::printf("  %-34s best %6ld ms   median %6ld ms   runs", name, v.front(), v[(v.size() - 1) / 2]);
    for (long t : v) std::printf(" %ld", t);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cups_bench WORK_DIR [RUNS]\n");
        return 2;
    }
    const fs::path work = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    fs::remove_all(work);
    fs::create_directories(work / "machine");

    CupsServer server;
    if (!server.unavailable().empty()) {
        std::fprintf(stderr, "cups_bench: %s\n", server.unavailable().c_str());
        return 1;
    }
    RawPrinter printer(false);
    if (!server.addQueue("Bench", printer.uri())) {
        std::fprintf(stderr, "cups_bench: lpadmin refused the queue\n");
        return 1;
    }
    const fs::path file = work / "big.prn";
    {
        std::ofstream out(file, std::ios::binary);
        std::mt19937_64 random(42);
        std::vector<std::uint64_t> block(1 << 17);
        for (std::uint64_t done = 0; done < fileSize; done += block.size() * 8) {
            for (auto& w : block) w = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
    }
    ::setenv("QMX4_SPOOLER", "cups", 1);
    std::printf("One file of 256 MiB through a raw CUPS queue, %d run(s) each, alternating:\n", runs);

    Times feeder, lp;
    std::size_t jobs = 0;
    auto timed = [&](Times& into, const std::string& program, const std::vector<std::string>& args) {
        const auto t0 = Clock::now();
        ProgramResult r = qmx::test::runProgram(program, args, work / "machine");
        const auto t1 = Clock::now();
        std::vector<std::uint64_t> sizes = printer.sizes(++jobs, std::chrono::seconds(600));
        const auto t2 = Clock::now();
        if (r.exitCode != 0 || sizes.size() != jobs || sizes.back() != fileSize) {
            std::fprintf(stderr, "cups_bench: %s failed (exit %d, %zu bytes arrived): %s\n", program.c_str(), r.exitCode,
                         sizes.size() == jobs ? static_cast<std::size_t>(sizes.back()) : 0, r.err.c_str());
            std::exit(1);
        }
        into.returned.push_back(ms(t1 - t0));
        into.delivered.push_back(ms(t2 - t0));
    };
    for (int i = 0; i < runs; ++i) {
        timed(feeder, "JobFeeder4", {"Bench", file.string()});
        timed(lp, "/usr/bin/lp", {"-h", server.address(), "-d", "Bench", "-o", "raw", file.string()});
    }
    std::printf("until the last byte reached the printer:\n");
    show("JobFeeder4 (QMX4_SPOOLER=cups)", feeder.delivered);
    show("lp -o raw", lp.delivered);
    std::printf("until the command returned:\n");
    show("JobFeeder4 (QMX4_SPOOLER=cups)", feeder.returned);
    show("lp -o raw", lp.returned);
    std::printf("every job arrived with all %llu bytes\n", static_cast<unsigned long long>(fileSize));
    fs::remove_all(work);
    return 0;
}
