/*
 * Checks Palette's lookup table: the bucket each colour hashes to and the chains of colours
 * sharing a bucket. It also covers IsColorInPalette's hits and misses, copies, and that a Palette
 * keeps what its preset held at construction. PaletteTableProbe reads the buckets and the hash
 * function directly. On a hit IsColorInPalette returns 1 and sets the output colour; on a miss it
 * returns 0 and leaves the result as it was.
 */
#include <gtest/gtest.h>

#include "PaletteFixture.h"

using namespace qmx;
using namespace qmx::test;

namespace {

using PaletteTable = PaletteFixture;

TEST(PaletteHash, BucketsOfTheReferenceColours) {
    struct Case {
        int r, g, b, bucket;
    };
    // Black and (0, 2, 0) share bucket 10, and (0, 3, 0) and (0, 6, 0) share 11. The chain tests
    // below rely on these collisions.
    const Case cases[] = {
        {0, 0, 0, 10},     {255, 255, 255, 64}, {1, 2, 3, 36},  {0, 2, 0, 10},
        {0, 3, 0, 11},     {0, 6, 0, 11},       {255, 0, 0, 8}, {0, 0, 255, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_EQ(PaletteTableProbe::hash(c.r, c.g, c.b), c.bucket);
    }
}

TEST_F(PaletteTable, ColoursSharingABucketAreChainedInSwatchOrderAndToldApart) {
    // "three" comes before "two", yet bucket 10 chains black then two and bucket 11 chains three
    // then six: each chain follows swatch order within its bucket.
    Palette palette(&presetWith({{u"black", rgb(0, 0, 0), rgb(1, 1, 1)},
                                 {u"three", rgb(0, 3, 0), rgb(3, 3, 3)},
                                 {u"two", rgb(0, 2, 0), rgb(2, 2, 2)},
                                 {u"six", rgb(0, 6, 0), rgb(6, 6, 6)},
                                 {u"white", rgb(255, 255, 255), rgb(250, 250, 250)}}));
    PaletteTableProbe probe(palette);
    EXPECT_EQ(probe.inputsIn(10), (std::vector<std::uint32_t>{rgb(0, 0, 0), rgb(0, 2, 0)}));
    EXPECT_EQ(probe.inputsIn(11), (std::vector<std::uint32_t>{rgb(0, 3, 0), rgb(0, 6, 0)}));
    EXPECT_EQ(probe.inputsIn(64), std::vector<std::uint32_t>{rgb(255, 255, 255)});
    // Five colours use only three buckets.
    EXPECT_EQ(probe.usedBuckets(), 3);

    const std::pair<std::uint32_t, std::uint32_t> pairs[] = {{rgb(0, 0, 0), rgb(1, 1, 1)},
                                                             {rgb(0, 2, 0), rgb(2, 2, 2)},
                                                             {rgb(0, 3, 0), rgb(3, 3, 3)},
                                                             {rgb(0, 6, 0), rgb(6, 6, 6)},
                                                             {rgb(255, 255, 255), rgb(250, 250, 250)}};
    // Each colour is found by its full input, whether it is the bucket entry or further down the
    // chain.
    for (auto [input, output] : pairs) {
        std::uint32_t result = 0;
        EXPECT_EQ(palette.IsColorInPalette(input, result), 1);
        EXPECT_EQ(result, output);
    }
}

TEST_F(PaletteTable, EarlierSwatchWinsDisabledAndTopByteAreNeverFound) {
    // Three swatches share input (9, 9, 9). The disabled first one is skipped, and the earlier
    // enabled one wins over the later.
    Palette palette(&presetWith({{u"off", rgb(9, 9, 9), rgb(1, 0, 0), false},
                                 {u"first", rgb(9, 9, 9), rgb(2, 0, 0)},
                                 {u"second", rgb(9, 9, 9), rgb(3, 0, 0)},
                                 {u"black", rgb(0, 0, 0), rgb(4, 0, 0)},
                                 {u"only off", rgb(7, 7, 7), rgb(5, 0, 0), false}}));
    std::uint32_t result = 0xDEADBEEF;
    EXPECT_EQ(palette.IsColorInPalette(rgb(9, 9, 9), result), 1);
    EXPECT_EQ(result, rgb(2, 0, 0));
    EXPECT_EQ(palette.IsColorInPalette(rgb(0, 0, 0), result), 1);
    EXPECT_EQ(result, rgb(4, 0, 0));

    result = 0xDEADBEEF;  // misses leave the result alone
    EXPECT_EQ(palette.IsColorInPalette(rgb(7, 7, 7), result), 0);
    // The top byte is part of the key, so 0x01000000 does not match black.
    EXPECT_EQ(palette.IsColorInPalette(0x01000000, result), 0);  // black with top byte 1
    EXPECT_EQ(palette.IsColorInPalette(rgb(1, 2, 3), result), 0);
    EXPECT_EQ(result, 0xDEADBEEFu);
}

TEST_F(PaletteTable, PresetWithoutSwatchesOrDocumentGivesAnEmptyTable) {
    Preset unloaded(u"P1");
    // A preset loaded with no swatches and one never loaded both give an empty table.
    for (Preset* p : {&presetWith({}), &unloaded}) {
        Palette palette(p);
        EXPECT_EQ(PaletteTableProbe(palette).usedBuckets(), 0);
        std::uint32_t result = 5;
        EXPECT_EQ(palette.IsColorInPalette(rgb(0, 0, 0), result), 0);
        EXPECT_EQ(result, 5u);
    }
}

TEST_F(PaletteTable, CopiesOwnChainsOfTheirOwn) {
    presetWith({{u"black", rgb(0, 0, 0), rgb(1, 1, 1)}, {u"two", rgb(0, 2, 0), rgb(2, 2, 2)}});
    auto original = std::make_unique<Palette>(&preset);
    Palette copied(*original);
    Palette assigned(&preset);
    assigned = *original;
    const Palette& itself = assigned;
    // Self-assignment must keep the nodes, which the lookups after the reset would catch.
    assigned = itself;  // nothing is freed
    // Kept only to compare addresses once the original is gone.
    const PaletteEntry* originalNode = PaletteTableProbe(*original).bucket(10).next;
    original.reset();  // its nodes are freed; the copies keep theirs

    for (const Palette* p : {&copied, &assigned}) {
        const PaletteEntry* node = PaletteTableProbe(*p).bucket(10).next;
        ASSERT_NE(node, nullptr);
        // Each copy owns its own node, so it still finds (0, 2, 0) after the original's nodes are
        // freed.
        EXPECT_NE(node, originalNode);
        std::uint32_t result = 0;
        EXPECT_EQ(p->IsColorInPalette(rgb(0, 2, 0), result), 1);
        EXPECT_EQ(result, rgb(2, 2, 2));
    }
}

TEST_F(PaletteTable, LaterChangesToThePresetAreNotSeen) {
    presetWith({{u"black", rgb(0, 0, 0), rgb(1, 1, 1)}});
    Palette palette(&preset);
    // Disabling the swatch and adding another after construction change nothing the palette sees.
    preset.setSwatchEnabled(0, false);
    preset.addSwatch(u"new", rgb(5, 5, 5), rgb(6, 6, 6), true);
    std::uint32_t result = 0;
    EXPECT_EQ(palette.IsColorInPalette(rgb(0, 0, 0), result), 1);
    EXPECT_EQ(palette.IsColorInPalette(rgb(5, 5, 5), result), 0);
}

}  // namespace
