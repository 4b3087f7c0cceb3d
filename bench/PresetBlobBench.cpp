// A preset's round trip through the 40000-byte blob (compress, then uncompress into a new Preset),
// in process, side by side with the same round trip through the gcab program over temporary files,
// as a design that starts cabinet programs has to do it. Both sides save or serialise the preset and
// validate the expanded one against the schema; rounds alternate and each is timed.
//   preset_blob_bench PRESET_FILE WORK_DIR [ROUNDS]     (QMX4_MACHINE names the machine)
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/embedded/EmbeddedMachine.h"
#include "platform/gcab/GcabCabinets.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

// The spawned gcab processes inherit this environment, including QMX4_MACHINE.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// args is taken by value because posix_spawnp needs non-const char*. The result is true only for a
// normal exit with status 0; a failed spawn or a signal gives false.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads the file as raw bytes; a missing file yields an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool inProcess(Preset& preset, const std::u16string& product) {
    std::vector<unsigned char> blob(Preset::blobSize);
    Preset expanded(product);
    // The fixed-size blob is uncompressed only if compress succeeded.
    return preset.compress(blob.data()) && expanded.uncompress(blob.data());
}

// Each call starts from an empty work folder. The preset is saved as XML, packed by "gcab -c -z",
// padded to the blob's fixed size, unpacked by "gcab -x" and loaded into a new Preset.
bool withGcab(Preset& preset, const std::u16string& product, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work / "out");
    fs::path uncompressed = work / "preset.ovpreset.xml", cabinet = work / "compressed.cab", blobFile = work / "blob.cab";
    if (!preset.save(qmx::fromUtf8(uncompressed.string()))) return false;
    if (!run({"gcab", "-c", "-z", "--nopath", cabinet.string(), uncompressed.string()})) return false;
    std::string blob = readAll(cabinet);
    // A cabinet larger than the blob could not be stored in it, so the round trip counts as
    // failed.
    if (blob.size() > Preset::blobSize) return false;
    // Zero padding makes gcab read exactly the bytes a stored blob would hold.
    blob.resize(Preset::blobSize, '\0');
    std::ofstream(blobFile, std::ios::binary).write(blob.data(), static_cast<std::streamsize>(blob.size()));
    if (!run({"gcab", "-x", "-C", (work / "out").string(), blobFile.string()})) return false;
    Preset expanded(product);
    // --nopath stored only the file name, so the extracted file lands directly in out/.
    return expanded.loadFromFile(qmx::fromUtf8((work / "out/preset.ovpreset.xml").string()));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    qmx::GcabCabinets cabinets;
    // The libgcab-backed cabinets are installed before any compress or uncompress.
    qmx::ScopedAdapter<qmx::Cabinets> cabinetsInstalled(cabinets);
    if (argc < 3) {
        std::fprintf(stderr, "usage: preset_blob_bench PRESET_FILE WORK_DIR [ROUNDS]\n");
        return 2;
    }
    std::u16string path = qmx::fromUtf8(fs::absolute(argv[1]).string());
    fs::path work = argv[2];
    int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;

    std::u16string product;
    {
        XmlDOMDocument peek(path.c_str());
        // The product id comes from the preset file itself. peek is scoped so its document is
        // released before timing.
        product = peek.getChildValue(u"ov_preset", 0, u"prod_id");
    }
    Preset preset(product);
    // One untimed round trip of each kind first checks the preset, so the timed rounds never
    // measure a failing path.
    if (!preset.loadFromFile(path) || !inProcess(preset, product) || !withGcab(preset, product, work)) {
        std::fprintf(stderr, "preset_blob_bench: %s does not make the round trip\n", argv[1]);
        return 1;
    }
    std::vector<double> ours, gcab;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        bool ok = inProcess(preset, product);
        auto t1 = Clock::now();
        // withGcab is evaluated before ok, so the gcab side runs and is timed even when the
        // in-process side failed.
        ok = withGcab(preset, product, work) && ok;
        auto t2 = Clock::now();
        if (!ok) {
            std::fprintf(stderr, "preset_blob_bench: round %d failed\n", i + 1);
            return 1;
        }
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        gcab.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    fs::remove_all(work);
    // Best is the minimum, the run least disturbed by other load.
    double bestOurs = *std::min_element(ours.begin(), ours.end()), bestGcab = *std::min_element(gcab.begin(), gcab.end());
    std::printf("preset %s (%ju bytes), %d rounds, milliseconds per round trip\n", argv[1],
                static_cast<std::uintmax_t>(fs::file_size(argv[1])), rounds);
    std::printf("  %-38s best %8.3f  median %8.3f\n", "in process (libgcab, memory)", bestOurs, median(ours));
    std::printf("  %-38s best %8.3f  median %8.3f\n", "gcab program over temporary files", bestGcab, median(gcab));
    // Both ratios are gcab over in-process, so a value above 1 means in process is faster.
    std::printf("  in process is %.1f x faster (best), %.1f x (median); goal 20 x\n", bestGcab / bestOurs,
                median(gcab) / median(ours));
    return 0;
}
