// An IPP printer's answer read as inks and a collector: the marker attributes a CUPS queue keeps,
// the printer-supply lists a printer sends itself, the level codes that are no percentage, and
// answers that are short, long or malformed.
#include <gtest/gtest.h>

#include "IppSupplies.h"
#include "platform/ports/PrinterStatus.h"

namespace {

qmx::IppPrinterAttributes markers(std::vector<std::int32_t> levels, std::vector<std::string> names,
                                  std::vector<std::string> colours, std::vector<std::string> types) {
    qmx::IppPrinterAttributes a;
    a.markerLevels = std::move(levels);
    a.markerNames = std::move(names);
    a.markerColours = std::move(colours);
    a.markerTypes = std::move(types);
    return a;
}

}  // namespace

TEST(IppSupplies, MarkersGiveInksInThePrintersOrderAndTheWasteSupplyIsTheCollector) {
    IppSupplies s = readIppSupplies(markers({80, 40, 5, 100}, {"Cyan ink", "Waste box", "Yellow ink", "Black ink"},
                                            {"#00FFFF", "none", "#FFFF00#FF0000", "#000000"},
                                            {"ink", "waste-ink", "ink", "ink"}));
    ASSERT_EQ(s.inks.size(), 3u);
    EXPECT_EQ(s.inks[0].name, u"Cyan ink");
    EXPECT_EQ(s.inks[0].colour, 0xFFFF00u);  // 0x00BBGGRR
    EXPECT_EQ(s.inks[0].level, 80);
    EXPECT_EQ(s.inks[1].colour, 0x00FFFFu);  // the first of two colours
    EXPECT_EQ(s.inks[2].name, u"Black ink");
    ASSERT_TRUE(s.collector);
    EXPECT_EQ(s.collector->name, u"Waste box");
    EXPECT_EQ(s.collector->level, 40);
}

TEST(IppSupplies, LevelsThatAreNoPercentageStaySo) {
    struct Case {
        std::int32_t sent;
        std::int32_t read;
        const char16_t* shown;
    };
    const Case cases[] = {
        {-1, ipp_level::unknown, u"unknown"},      {-2, ipp_level::notKnown, u"unknown"},
        {-3, ipp_level::someRemaining, u"some remaining"}, {-77, ipp_level::unknown, u"unknown"},
        {0, 0, u"0 %"},                            {250, 100, u"100 %"},
    };
    for (const Case& c : cases) {
        IppSupplies s = readIppSupplies(markers({c.sent}, {"K"}, {"#000000"}, {"ink"}));
        ASSERT_EQ(s.inks.size(), 1u);
        EXPECT_EQ(s.inks[0].level, c.read) << c.sent;
        EXPECT_EQ(levelText(s.inks[0].level), c.shown) << c.sent;
    }
}

TEST(IppSupplies, ShortListsBadColoursAndTooManyInks) {
    // Names, colours and types missing for later levels; a colour that is no #RRGGBB is grey.
    IppSupplies s = readIppSupplies(markers({10, 20}, {"One"}, {"#12345G"}, {}));
    ASSERT_EQ(s.inks.size(), 2u);
    EXPECT_EQ(s.inks[0].colour, 0x808080u);
    EXPECT_EQ(s.inks[1].name, u"");
    EXPECT_FALSE(s.collector);

    std::vector<std::int32_t> levels(20, 50);
    levels.back() = 7;
    std::vector<std::string> types(20, "ink");
    types.back() = "waste-toner";
    s = readIppSupplies(markers(levels, {}, {}, types));
    EXPECT_EQ(s.inks.size(), IppSupplies::maxInks);
    ASSERT_TRUE(s.collector);  // found beyond the twelfth ink
    EXPECT_EQ(s.collector->level, 7);
}

TEST(IppSupplies, PrinterSupplyListsWithCapacitiesAndReceptacles) {
    qmx::IppPrinterAttributes a;
    a.supplies = {
        "index=1;class=receptacleThatIsFilled;type=wasteInk;unit=percent;maxcapacity=100;level=25;colorantname=unknown;",
        "index=2;class=supplyThatIsConsumed;type=ink;unit=milliliters;maxcapacity=700;level=350;colorantname=light-cyan;",
        "index=3;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=-2;level=-3;colorantname=magenta;",
        "index=4;class=supplyThatIsConsumed;type=ink;unit=percent;maxcapacity=100;level=x;colorantname=black",
        "garbage without fields",
    };
    a.supplyDescriptions = {"Waste Ink Tank", "Light Cyan Ink", ""};
    IppSupplies s = readIppSupplies(a);
    ASSERT_TRUE(s.collector);
    EXPECT_EQ(s.collector->level, 75);  // a receptacle's level is the room left in it
    ASSERT_EQ(s.inks.size(), 4u);
    EXPECT_EQ(s.inks[0].name, u"Light Cyan Ink");
    EXPECT_EQ(s.inks[0].level, 50);
    EXPECT_EQ(s.inks[0].colour, 0xFFFF64u);
    EXPECT_EQ(s.inks[1].name, u"magenta");  // no description: the colorant's name
    EXPECT_EQ(s.inks[1].level, ipp_level::someRemaining);
    EXPECT_EQ(s.inks[2].level, ipp_level::unknown);
    EXPECT_EQ(s.inks[3].level, ipp_level::unknown);
    EXPECT_EQ(s.inks[3].colour, 0x808080u);
}
