#pragma once
// A fresh machine with a preset "Mugs" of product "P1" whose swatches each test chooses, and probes
// that read a palette's buckets.
#include <cstdint>
#include <vector>

#include "Palette.h"
#include "preset/PresetFixture.h"

struct SwatchSpec {
    std::u16string name;
    std::uint32_t input;
    std::uint32_t output;
    bool enabled = true;
};

// Reads the buckets of a palette and its hash function.
class PaletteTableProbe {
public:
    explicit PaletteTableProbe(const Palette& p) : palette(p) {}
    const PaletteEntry& bucket(int index) const { return palette.table[index]; }
    static int hash(int red, int green, int blue) { return Palette::Hash(red, green, blue); }
    // The input colours stored in a bucket, the bucket entry first, then its chain in order.
    std::vector<std::uint32_t> inputsIn(int index) const {
        std::vector<std::uint32_t> inputs;
        if (bucket(index).used != 1) return inputs;
        for (const PaletteEntry* e = &bucket(index); e; e = e->next) inputs.push_back(e->input);
        return inputs;
    }
    int usedBuckets() const {
        int used = 0;
        for (const PaletteEntry& e : palette.table) used += e.used == 1;
        return used;
    }

private:
    const Palette& palette;
};

class PaletteFixture : public PresetFixture {
protected:
    // The preset "Mugs" (id 7) with exactly these swatches, in this order.
    Preset& presetWith(const std::vector<SwatchSpec>& swatches) {
        load(preset, "");
        for (const SwatchSpec& s : swatches) preset.addSwatch(s.name.c_str(), s.input, s.output, s.enabled);
        return preset;
    }

    Preset preset{u"P1"};
};
