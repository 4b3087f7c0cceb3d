// Palette::IsColorInPalette over a stream of 24 megapixels, half of them colours of the palette, for
// palettes of 50 and 2000 swatches, side by side with a std::unordered_map<uint32_t, uint32_t> built
// from the same swatches (the earlier swatch kept, as the palette does). Rounds alternate between
// the two; the median of each is reported in nanoseconds a pixel.
//   palette_bench PRESET_FILE [ROUNDS]     (QMX4_MACHINE names the machine; the preset's swatches
//                                           are replaced in memory, the file is not written)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Palette.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t pixels = 24'000'000;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Nanoseconds a pixel for one pass of `lookup` over the stream; `sum` keeps the results alive.
template <class Lookup>
double pass(const std::vector<std::uint32_t>& stream, Lookup lookup, std::uint64_t& sum) {
    auto start = Clock::now();
    for (std::uint32_t colour : stream) sum += lookup(colour);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(stream.size());
}

void measure(Preset& preset, int swatches, int rounds) {
    std::mt19937 random(20250203u + static_cast<unsigned>(swatches));
    std::uniform_int_distribution<std::uint32_t> anyColour(0, 0xFFFFFF);
    while (preset.getSwatchCount() > 0) preset.deleteSwatch(0);
    std::vector<std::uint32_t> inputs;
    std::unordered_set<std::uint32_t> taken;
    while (static_cast<int>(inputs.size()) < swatches) {
        std::uint32_t input = anyColour(random);
        if (!taken.insert(input).second) continue;
        inputs.push_back(input);
        preset.addSwatch(u"s", input, input ^ 0x00FFFFFF, true);
    }

    Palette palette(&preset);
    std::unordered_map<std::uint32_t, std::uint32_t> map;
    for (int i = 0; i < preset.getSwatchCount(); ++i)
        if (preset.isSwatchEnabled(i)) map.emplace(preset.getSwatchInput(i), preset.getSwatchOutput(i));

    // Half hits, half colours of no swatch, in random order.
    std::vector<std::uint32_t> stream(pixels);
    std::uniform_int_distribution<std::size_t> anySwatch(0, inputs.size() - 1);
    std::bernoulli_distribution hit(0.5);
    for (std::uint32_t& colour : stream) {
        if (hit(random)) {
            colour = inputs[anySwatch(random)];
        } else {
            do colour = anyColour(random);
            while (taken.count(colour));
        }
    }

    std::vector<double> table, hashMap;
    std::uint64_t tableSum = 0, mapSum = 0;
    for (int round = 0; round < rounds; ++round) {
        table.push_back(pass(stream, [&](std::uint32_t c) {
            std::uint32_t out = 0;
            return palette.IsColorInPalette(c, out) ? out : 0u;
        }, tableSum));
        hashMap.push_back(pass(stream, [&](std::uint32_t c) {
            auto it = map.find(c);
            return it != map.end() ? it->second : 0u;
        }, mapSum));
    }
    std::printf("%5d swatches: Palette %6.2f ns/pixel (%.2f s for 24 Mpx)   unordered_map %6.2f ns/pixel (%.2f s)   "
                "ratio %.2f   %s\n",
                swatches, median(table), median(table) * pixels / 1e9, median(hashMap), median(hashMap) * pixels / 1e9,
                median(table) / median(hashMap), tableSum == mapSum ? "same results" : "RESULTS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    if (argc < 2) {
        std::fprintf(stderr, "usage: palette_bench PRESET_FILE [ROUNDS]\n");
        return 2;
    }
    std::unique_ptr<Preset> preset = Preset::loadAnyFromFile(qmx::fromUtf8(argv[1]));
    if (!preset) {
        std::fprintf(stderr, "palette_bench: %s is not a valid preset\n", argv[1]);
        return 1;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::printf("IsColorInPalette over %zu pixels, half of them swatch colours; median of %d rounds\n", pixels, rounds);
    for (int swatches : {50, 2000}) measure(*preset, swatches, rounds);
    return 0;
}
