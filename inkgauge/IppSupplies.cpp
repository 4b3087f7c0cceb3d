/*
 * Turns a printer's IPP attributes into bars: a name, a colour as 0x00BBGGRR and a level per
 * supply. When marker levels (the CUPS marker attributes) are present, they alone are read;
 * otherwise each printer-supply string is split into its key=value fields. Levels are clamped to
 * 0–100 or kept as an ipp_level code. Every supply whose type begins with "waste" is a candidate
 * for the single collector, where the first one wins; all others become inks up to maxInks, and
 * later ones are dropped. levelText turns a level back into display text.
 */
#include "IppSupplies.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ports/Format.h"
#include "platform/ports/PrinterStatus.h"
#include "platform/ports/Text.h"

namespace {

constexpr std::uint32_t grey = 0x808080;

// Example: bgr(255, 128, 0) is 0x0080FF.
constexpr std::uint32_t bgr(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return b << 16 | g << 8 | r; }

// Colorant names of printer-supply (PWG 5101.1), as bar colours.
std::uint32_t colourOfColorant(std::string_view name) {
    struct Colorant {
        std::string_view name;
        std::uint32_t colour;
    };
    static constexpr Colorant colorants[] = {
        {"black", bgr(0, 0, 0)},           {"photo-black", bgr(0, 0, 0)},       {"matte-black", bgr(30, 30, 30)},
        {"cyan", bgr(0, 255, 255)},        {"magenta", bgr(255, 0, 255)},       {"yellow", bgr(255, 255, 0)},
        {"light-cyan", bgr(100, 255, 255)}, {"light-magenta", bgr(255, 100, 255)}, {"light-black", bgr(60, 60, 60)},
        {"light-gray", bgr(160, 160, 160)}, {"light-grey", bgr(160, 160, 160)}, {"gray", bgr(110, 110, 110)},
        {"grey", bgr(110, 110, 110)},      {"red", bgr(255, 0, 0)},             {"green", bgr(0, 160, 0)},
        {"blue", bgr(0, 0, 255)},          {"orange", bgr(255, 128, 0)},        {"violet", bgr(128, 0, 255)},
        {"white", bgr(255, 255, 255)},
    };
    // Exact, case-sensitive match; an unlisted or empty name gives grey.
    for (const Colorant& c : colorants)
        if (c.name == name) return c.colour;
    return grey;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" (the first of several); anything else is grey.
std::uint32_t colourOfMarker(std::string_view text) {
    if (text.size() < 7 || text[0] != '#') return grey;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0) return grey;
        rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    return bgr(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// The two special codes pass through, any other negative value becomes unknown, and values above
// 100 are cut: 140 gives 100.
std::int32_t clampLevel(std::int64_t level) {
    if (level == ipp_level::notKnown || level == ipp_level::someRemaining) return static_cast<std::int32_t>(level);
    if (level < 0) return ipp_level::unknown;
    return static_cast<std::int32_t>(std::min<std::int64_t>(level, 100));
}

// substr never throws here, since the position is 0, and a shorter text simply does not match:
// "waste-ink" is waste, "toner" is not.
bool isWaste(std::string_view type) { return type.substr(0, 5) == "waste"; }

// Only the first waste supply becomes the collector; later ones are dropped, as are inks beyond
// maxInks.
void add(IppSupplies& supplies, IppSupply supply, bool waste) {
    if (waste) {
        if (!supplies.collector) supplies.collector = std::move(supply);
    } else if (supplies.inks.size() < IppSupplies::maxInks) {
        supplies.inks.push_back(std::move(supply));
    }
}

// The whole text must be a decimal number: "12abc", "" and values beyond long long give nullopt
// instead of an exception.
std::optional<std::int64_t> number(const std::string& text) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        if (used == text.size()) return v;
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    return std::nullopt;
}

// "key=value;key=value;..." of one printer-supply value.
std::map<std::string, std::string> fieldsOf(const std::string& supply) {
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    while (at < supply.size()) {
        std::size_t end = supply.find(';', at);
        if (end == std::string::npos) end = supply.size();
        const std::string field = supply.substr(at, end - at);
        if (std::size_t eq = field.find('='); eq != std::string::npos) fields.emplace(field.substr(0, eq), field.substr(eq + 1));
        at = end + 1;
    }
    return fields;
}

void readMarkers(const qmx::IppPrinterAttributes& a, IppSupplies& supplies) {
    // The other marker lists are matched by position to the levels; a missing name is empty, a
    // missing colour is grey and a missing type is not waste.
    for (std::size_t i = 0; i < a.markerLevels.size(); ++i) {
        IppSupply s;
        s.name = qmx::fromUtf8(i < a.markerNames.size() ? a.markerNames[i] : "");
        s.colour = colourOfMarker(i < a.markerColours.size() ? a.markerColours[i] : "");
        s.level = clampLevel(a.markerLevels[i]);
        add(supplies, std::move(s), i < a.markerTypes.size() && isWaste(a.markerTypes[i]));
    }
}

void readPrinterSupplies(const qmx::IppPrinterAttributes& a, IppSupplies& supplies) {
    for (std::size_t i = 0; i < a.supplies.size(); ++i) {
        std::map<std::string, std::string> f = fieldsOf(a.supplies[i]);
        IppSupply s;
        // operator[] inserts an empty value for a missing key, so a supply with no colorant gets
        // grey and, without a description, an empty name.
        const std::string colorant = f["colorantname"];
        s.name = qmx::fromUtf8(i < a.supplyDescriptions.size() && !a.supplyDescriptions[i].empty() ? a.supplyDescriptions[i] : colorant);
        s.colour = colourOfColorant(colorant);
        const std::optional<std::int64_t> level = number(f["level"]);
        const std::optional<std::int64_t> capacity = number(f["maxcapacity"]);
        // Example: level 40 of capacity 80 gives 50, and level 90 of 80 is cut to 100. A
        // receptacle at 30 then shows 70.
        if (!level) s.level = ipp_level::unknown;
        else if (*level < 0) s.level = clampLevel(*level);
        else if (capacity && *capacity > 0)
            s.level = clampLevel(static_cast<std::int64_t>(static_cast<double>(std::min(*level, *capacity)) * 100.0 / static_cast<double>(*capacity)));
        else if (f["unit"] == "percent") s.level = clampLevel(*level);
        else s.level = ipp_level::unknown;
        // A receptacle's level is the room left in it; the collector shows how full it is.
        if (f["class"] == "receptacleThatIsFilled" && s.level >= 0) s.level = 100 - s.level;
        add(supplies, std::move(s), isWaste(f["type"]));
    }
}

}  // namespace

IppSupplies readIppSupplies(const qmx::IppPrinterAttributes& attributes) {
    IppSupplies supplies;
    // Marker levels take precedence, so printer-supply is read only when none are present.
    if (!attributes.markerLevels.empty()) readMarkers(attributes, supplies);
    else readPrinterSupplies(attributes, supplies);
    return supplies;
}

// "some remaining" for that code, "unknown" for any other negative value, else the percentage: 45
// gives "45 %".
std::u16string levelText(std::int32_t level) {
    if (level == ipp_level::someRemaining) return u"some remaining";
    if (level < 0) return u"unknown";
    return qmx::wformat(u"%i %%", level);
}
