/*
 * Writes a CUPS printer description from a product's definition. The names are checked first; when
 * one cannot be quoted, `why` is set and nothing is returned. Otherwise a single string is built
 * in order: a fixed header, page sizes up to the roll width, custom sizes up to the roll length,
 * an input slot per distinct tray name, and the resolutions of the three print modes.
 */
#include "product/ProductPpd.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ports/Format.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

struct Sheet {
    const char* name;
    int widthMm, heightMm;
};

// The sheet sizes a wide-format printer takes, up to its roll width.
constexpr Sheet sheets[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"A2", 420, 594}, {"A1", 594, 841}, {"A0", 841, 1189}};
// A roll is cut to any length up to this (in millimetres).
constexpr int maxRollLengthMm = 50000;
// The printer's unprintable edge on every side (in points, 5 mm).
constexpr int marginPt = 14;

// Millimetres to points, rounded to the nearest whole point (72/25.4 as 720/254, plus half of
// 254). For example 210 mm gives 151327 / 254 = 595, and 5 mm gives 3727 / 254 = 14, the margin
// above.
int points(int mm) { return (mm * 720 + 127) / 254; }

// Printable ASCII without quotes, as a PPD's quoted values need; nothing when the text has more.
std::optional<std::string> ppdText(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        // Control characters, anything past ASCII and the double quote all reject the whole text.
        // An empty text gives an empty string, not nothing, so callers that need a value test for
        // empty themselves.
        if (c < 0x20 || c > 0x7E || c == u'"') return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

// An option keyword: letters and digits only.
std::string keyword(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    // For example "Roll 1" gives "Roll1". A name with no letter or digit becomes "Source".
    return out.empty() ? "Source" : out;
}

// A resolution element's x and y, or nothing when the product has none (or a bad number).
std::optional<std::pair<int, int>> resolution(Product& product, const char16_t* element, int (Product::*x)(), int (Product::*y)()) {
    // The getters are called only when the element is present.
    if (product.getElementCount(element) == 0) return std::nullopt;
    try {
        // A zero or negative value counts as no resolution.
        std::pair<int, int> r{(product.*x)(), (product.*y)()};
        if (r.first > 0 && r.second > 0) return r;
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> productPpd(Product& product, std::string& why) {
    const auto model = ppdText(product.getPrinterName());
    // A product without oem_brand gets an empty maker, which passes the check below; only the
    // printer name must be non-empty.
    const auto maker = ppdText(product.getElementCount(u"oem_brand") ? product.getValue(u"oem_brand", 0) : u"");
    const auto name = ppdText(product.getProductName());
    if (!model || model->empty()) {
        why = "its printer name is empty or not printable ASCII (or holds a quote)";
        return std::nullopt;
    }
    if (!maker || !name) {
        why = "its maker or product name is not printable ASCII (or holds a quote)";
        return std::nullopt;
    }
    std::string fileName;
    // Keeps the first eight letters and digits of the id, upper-cased; for example "ab-12345xyz"
    // gives "AB12345X".
    for (char c : qmx::toUtf8(product.getID()))
        if (std::isalnum(static_cast<unsigned char>(c)) && fileName.size() < 8) fileName += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (fileName.empty()) fileName = "QMX4";

    int rollMm = 0;
    try {
        // A roll width that does not parse leaves 0, which the next step replaces.
        rollMm = product.getElementCount(u"max_roll_width") ? product.getMaxRollWidth() : 0;
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    // A width of zero, below zero or over 10000 mm falls back to the A3 width, 297 mm.
    if (rollMm <= 0 || rollMm > 10000) rollMm = sheets[1].widthMm;

    std::string ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"" + fileName + ".PPD\"\n*Manufacturer: \"" + *maker + "\"\n"
        "*Product: \"(" + *name + ")\"\n*ModelName: \"" + *model + "\"\n*ShortNickName: \"" + model->substr(0, 31) + "\"\n"
        "*NickName: \"" + *model + "\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
        "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
        "*TTRasterizer: Type42\n*cupsVersion: 2.4\n*cupsManualCopies: True\n"
        // Maintenance files go to the printer as they are; drawn pages as PDF.
        "*cupsFilter2: \"application/vnd.cups-raw application/vnd.cups-raw 0 -\"\n"
        "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n";

    // Sheets up to the roll width, and any length cut from the roll.
    std::vector<Sheet> sizes;
    // For example a 610 mm roll keeps A4 to A1 and drops A0, which is 841 mm wide.
    for (const Sheet& s : sheets)
        if (s.widthMm <= rollMm) sizes.push_back(s);
    // PageSize and PageRegion list the same sheets with the same PostScript.
    const char* const kinds[] = {"PageSize", "PageRegion"};
    for (const char* kind : kinds) {
        ppd += qmx::nformat("*OpenUI *%s/Media Size: PickOne\n*OrderDependency: 10 AnySetup *%s\n*Default%s: A4\n", kind, kind, kind);
        for (const Sheet& s : sizes)
            ppd += qmx::nformat("*%s %s/%s: \"<</PageSize[%d %d]/ImagingBBox null>>setpagedevice\"\n", kind, s.name, s.name,
                               points(s.widthMm), points(s.heightMm));
        ppd += qmx::nformat("*CloseUI: *%s\n", kind);
    }
    ppd += "*DefaultImageableArea: A4\n";
    // Every sheet's printable area is inset by marginPt on all four sides.
    for (const Sheet& s : sizes)
        ppd += qmx::nformat("*ImageableArea %s/%s: \"%d %d %d %d\"\n", s.name, s.name, marginPt, marginPt,
                            points(s.widthMm) - marginPt, points(s.heightMm) - marginPt);
    ppd += "*DefaultPaperDimension: A4\n";
    for (const Sheet& s : sizes) ppd += qmx::nformat("*PaperDimension %s/%s: \"%d %d\"\n", s.name, s.name, points(s.widthMm), points(s.heightMm));
    // Custom sizes may be as wide as the roll and as long as maxRollLengthMm, both given in
    // points; 50000 mm is 141732 points.
    ppd += qmx::nformat("*VariablePaperSize: True\n*HWMargins: %d %d %d %d\n*MaxMediaWidth: \"%d\"\n*MaxMediaHeight: \"%d\"\n"
                       "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice\"\n"
                       "*ParamCustomPageSize Width: 1 points 72 %d\n*ParamCustomPageSize Height: 2 points 72 %d\n"
                       "*ParamCustomPageSize WidthOffset: 3 points 0 0\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                       "*ParamCustomPageSize Orientation: 5 int 0 3\n",
                       marginPt, marginPt, marginPt, marginPt, points(rollMm), points(maxRollLengthMm), points(rollMm),
                       points(maxRollLengthMm));

    // The paper sources the product offers (roll and sheet feeds).
    std::vector<std::pair<std::string, std::string>> sources;
    // A tray whose name is empty or cannot be quoted is skipped. Two names that clean to the same
    // keyword keep only the first, and MediaPosition is the place in this list, not the tray's
    // index.
    for (int i = 0; i < product.getTrayCount(); ++i) {
        const auto source = ppdText(product.getTrayName(i));
        if (!source || source->empty()) continue;
        std::string key = keyword(*source);
        if (std::none_of(sources.begin(), sources.end(), [&](const auto& s) { return s.first == key; })) sources.emplace_back(key, *source);
    }
    // When no tray has a usable name, the file has no InputSlot group.
    if (!sources.empty()) {
        ppd += "*OpenUI *InputSlot/Media Source: PickOne\n*OrderDependency: 20 AnySetup *InputSlot\n*DefaultInputSlot: " +
               sources.front().first + "\n";
        for (std::size_t i = 0; i < sources.size(); ++i)
            ppd += qmx::nformat("*InputSlot %s/%s: \"<</MediaPosition %i>>setpagedevice\"\n", sources[i].first, sources[i].second, static_cast<int>(i));
        ppd += "*CloseUI: *InputSlot\n";
    }

    // The product's print modes, high quality first (the default).
    struct Mode {
        const char16_t* element;
        int (Product::*x)();
        int (Product::*y)();
    };
    // The order of this table sets the order of the options; its first usable mode becomes the
    // default.
    const Mode modes[] = {{u"HQ_res", &Product::getHQResX, &Product::getHQResY},
                          {u"AP_res", &Product::getAPResX, &Product::getAPResY},
                          {u"HS_res", &Product::getHSResX, &Product::getHSResY}};
    std::vector<std::pair<int, int>> resolutions;
    // A resolution equal to one already listed is not added again.
    for (const Mode& m : modes)
        if (auto r = resolution(product, m.element, m.x, m.y); r && std::find(resolutions.begin(), resolutions.end(), *r) == resolutions.end())
            resolutions.push_back(*r);
    // A product without any usable mode still gets a 720 dpi option.
    if (resolutions.empty()) resolutions.push_back({720, 720});
    // For example (720, 720) gives "720dpi" and (1440, 720) gives "1440x720dpi".
    auto dpi = [](std::pair<int, int> r) { return r.first == r.second ? qmx::nformat("%ddpi", r.first) : qmx::nformat("%dx%ddpi", r.first, r.second); };
    ppd += "*OpenUI *Resolution/Resolution: PickOne\n*OrderDependency: 30 AnySetup *Resolution\n*DefaultResolution: " +
           dpi(resolutions.front()) + "\n";
    for (auto r : resolutions)
        ppd += qmx::nformat("*Resolution %s/%s: \"<</HWResolution[%d %d]>>setpagedevice\"\n", dpi(r), dpi(r), r.first, r.second);
    ppd += "*CloseUI: *Resolution\n";
    return ppd;
}
