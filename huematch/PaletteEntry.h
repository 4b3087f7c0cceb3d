#pragma once
// One entry of a palette's hash table: a bucket in the table itself, or a node of a bucket's chain.
#include <cstdint>

struct PaletteEntry {
    std::int32_t used;    // 1 when the entry holds a swatch, 0 for an empty bucket
    std::uint32_t input;  // the swatch's input colour, top byte cleared
    std::uint32_t output; // the swatch's output colour as the preset gives it
    PaletteEntry* next;   // the next node of the same bucket, owned by the palette; null at the end
};
