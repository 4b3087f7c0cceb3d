/*
 * Fills a 256-slot table with the preset's enabled swatches. A slot holds the first swatch of its
 * bucket, and later swatches are chained behind it as heap nodes that the palette owns. The
 * constructor builds the table once. Copying duplicates every chain, while the destructor and
 * assignment free them, so each chain has exactly one owner. Lookups hash the colour and walk its
 * bucket from the head, in the order the swatches were added.
 */
#include "Palette.h"

#include <new>

#include "preset/Preset.h"

using namespace qmx;

Palette::Palette(Preset* p) : preset(p) {
    InitHashTable();
    BuildHashTable();
}

Palette::~Palette() { DeleteHashTable(); }

Palette::Palette(const Palette& other) : preset(nullptr) {
    InitHashTable();
    copyFrom(other);
}

Palette& Palette::operator=(const Palette& other) {
    if (this != &other) {
        // This palette's own chains are freed first, because copyFrom overwrites every bucket and
        // would otherwise lose them.
        DeleteHashTable();
        copyFrom(other);
    }
    return *this;
}

void Palette::copyFrom(const Palette& other) {
    preset = other.preset;
    for (int bucket = 0; bucket < 256; ++bucket) {
        table[bucket] = other.table[bucket];
        // The copied bucket still points into the other palette's chain, so the link is cleared
        // and the loop below builds fresh nodes instead.
        table[bucket].next = nullptr;
        // Duplicate the chain node by node; a node that cannot be allocated ends it there, as when
        // building.
        PaletteEntry* last = &table[bucket];
        for (const PaletteEntry* node = other.table[bucket].next; node; node = node->next) {
            last->next = new (std::nothrow) PaletteEntry{node->used, node->input, node->output, nullptr};
            if (!last->next) break;
            last = last->next;
        }
    }
}

std::int32_t Palette::Hash(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // For components from 0 to 255 the sum is never negative and at most 2624, so the result is
    // always a bucket from 0 to 255. For example, R 10, G 20, B 30 gives 20 + 5 + 240 + 10 = 275,
    // which is bucket 19.
    return (2 * red + ((green + 1) >> 2) + 8 * blue + 10) % 256;
}

void Palette::InitHashTable() {
    for (PaletteEntry& bucket : table) {
        bucket.used = 0;
        bucket.next = nullptr;
    }
}

void Palette::DeleteHashTable() {
    for (PaletteEntry& bucket : table) {
        // Only a used bucket can have a chain, since nodes are linked only behind a bucket that
        // already holds a swatch.
        if (bucket.used == 1) {
            for (PaletteEntry* node = bucket.next; node;) {
                PaletteEntry* following = node->next;
                delete node;
                node = following;
            }
        }
        bucket = PaletteEntry{0, 0, 0, nullptr};
    }
}

std::int32_t Palette::BuildHashTable() {
    // With no preset the table stays empty and the build still counts as done.
    if (!preset) return 1;
    // The last node of each bucket's chain, so that a preset of many equal colours does not walk
    // its chain once per swatch.
    PaletteEntry* last[256];
    for (int bucket = 0; bucket < 256; ++bucket) {
        last[bucket] = &table[bucket];
        while (last[bucket]->next) last[bucket] = last[bucket]->next;
    }
    const int count = preset->getSwatchCount();
    for (int index = 0; index < count; ++index) {
        if (!preset->isSwatchEnabled(index)) continue;
        const std::uint32_t input = preset->getSwatchInput(index) & 0x00FFFFFF;
        const std::uint32_t output = preset->getSwatchOutput(index);
        const std::int32_t bucket = Hash(redOf(input), greenOf(input), blueOf(input));
        // The first swatch of a bucket is stored in the bucket itself and later ones are appended.
        // The chain therefore keeps preset order, and a lookup meets the earliest swatch first.
        if (table[bucket].used != 1) {
            table[bucket] = PaletteEntry{1, input, output, nullptr};
            continue;
        }
        last[bucket]->next = new (std::nothrow) PaletteEntry{1, input, output, nullptr};
        if (!last[bucket]->next) return 0;
        last[bucket] = last[bucket]->next;
    }
    return 1;
}

std::int32_t Palette::IsColorInPalette(std::uint32_t color, std::uint32_t& result) const {
    const PaletteEntry& bucket = table[Hash(redOf(color), greenOf(color), blueOf(color))];
    if (bucket.used != 1) return 0;
    for (const PaletteEntry* entry = &bucket; entry; entry = entry->next) {
        if (entry->input == color) {
            result = entry->output;
            return 1;
        }
    }
    return 0;
}
