// Adobe Swatch Exchange files: "ASEF", a version, a block count, then blocks of a type, a length
// and a body, every number big-endian. A colour block holds a name (a count of UTF-16 units, the
// units, the last a zero), a model ("RGB ", "CMYK", "LAB ", "Gray"), its values as floats and a
// colour type; group blocks hold a name and enclose the colours of the group.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "PaletteReader.h"
#include "PaletteReading.h"
#include "SrgbConversion.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Format.h"

using namespace palette_reading;
using qmx::wformat;

namespace {

// These are the block types the file can hold: a colour, the start of a group, and the end of a
// group.
constexpr std::uint16_t colourBlock = 0x0001, groupStart = 0xC001, groupEnd = 0xC002;

// Big-endian numbers and names within [position, end) of the bytes; each read fails rather than
// passing the end.
class Reader {
public:
    // `end` bounds every read, so a block's reader cannot step into the next block even though the
    // bytes go on.
    Reader(std::string_view bytes, std::size_t position, std::size_t end) : bytes_(bytes), at_(position), end_(end) {}

    std::size_t position() const { return at_; }
    std::size_t left() const { return end_ - at_; }

    // Reads `size` bytes, most significant first, into one value; bytes 01 02 give 258. Callers
    // read 2 or 4 bytes, and the result holds at most 4.
    std::optional<std::uint32_t> number(int size) {
        // A read that would pass the end fails without moving the position.
        if (left() < static_cast<std::size_t>(size)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[at_++]);
        return value;
    }
    std::optional<std::string_view> text(std::size_t size) {
        if (left() < size) return std::nullopt;
        at_ += size;
        return bytes_.substr(at_ - size, size);
    }

private:
    std::string_view bytes_;
    std::size_t at_;
    std::size_t end_;
};

// A block's name; the reason it is refused in `why` when it has none.
std::optional<std::u16string> blockName(Reader& block, std::size_t start, std::u16string& why) {
    std::optional<std::uint32_t> count = block.number(2);
    // A count of zero is refused because a name must end in a zero unit. A count whose units would
    // not fit in the rest of the block is refused too.
    if (!count || *count == 0 || block.left() < 2u * *count) {
        why = wformat(u"the name of the block at byte %llu runs past the block's end", start);
        return std::nullopt;
    }
    std::u16string units;
    // Every read here succeeds, because the check above made room for all the units.
    for (std::uint32_t i = 0; i < *count; ++i) units += static_cast<char16_t>(*block.number(2));
    if (units.back() != u'\0') {
        why = wformat(u"the name of the block at byte %llu has no terminating zero", start);
        return std::nullopt;
    }
    return cleanName(units);
}

struct Model {
    std::string_view tag;
    int values;
    const char16_t* name;
};
// Each entry gives the file's four-byte tag, how many floats follow it, and the name used in
// reports.
constexpr Model models[] = {{"RGB ", 3, u"RGB"}, {"CMYK", 4, u"CMYK"}, {"LAB ", 3, u"Lab"}, {"Gray", 1, u"Gray"}};

// The values as the file gives them, for the report: "CMYK 0 24 94 0" (percentages), "Lab 54 81 70".
std::u16string sourceText(const Model& model, const double* v) {
    // CMYK values and Lab L* are fractions in the file and are shown as percentages. Lab a and b,
    // and Gray, are shown as stored. For example, CMYK fractions 0, 0.24, 0.94, 0 give "CMYK 0 24
    // 94 0".
    if (model.values == 4)
        return wformat(u"CMYK %.4g %.4g %.4g %.4g", v[0] * 100, v[1] * 100, v[2] * 100, v[3] * 100);
    if (model.tag == "LAB ") return wformat(u"Lab %.4g %.4g %.4g", v[0] * 100, v[1], v[2]);
    return wformat(u"Gray %.4g", v[0]);
}

}  // namespace

PaletteContents PaletteReader::readASE(std::string_view bytes) {
    PaletteContents contents;
    contents.format = u"Adobe Swatch Exchange";
    Reader header(bytes, 0, bytes.size());
    std::optional<std::string_view> signature = header.text(4);
    // All four header fields are read before any is checked. In a short file the later reads come
    // back empty, and the check below catches each one.
    std::optional<std::uint32_t> major = header.number(2), minor = header.number(2), blocks = header.number(4);
    if (!signature || *signature != "ASEF" || !major || !minor || !blocks)
        return refuse(std::move(contents), u"it does not start with an Adobe Swatch Exchange header");
    // Any minor version is accepted as long as the major version is 1.
    if (*major != 1)
        return refuse(std::move(contents), wformat(u"it is of version %u.%u; only version 1 is read", *major, *minor));

    SrgbConversion conversion;
    bool converted[3] = {};
    std::u16string group;
    std::uint32_t found = 0;
    std::u16string why;
    // Blocks are read until the bytes run out, not until the announced count is reached, so blocks
    // past that count are read as well.
    while (header.left() > 0) {
        const std::size_t start = header.position();
        std::optional<std::uint32_t> type = header.number(2), length = header.number(4);
        if (!type || !length)
            return refuse(std::move(contents), wformat(u"the block at byte %llu is cut short: the file is truncated", start));
        // The declared length is checked against the bytes left, so it can never reach past the
        // end of the file.
        if (*length > header.left())
            return refuse(std::move(contents), wformat(u"the block at byte %llu claims %u bytes, but only %llu are left",
                                                       start, *length, header.left()));
        Reader block(bytes, header.position(), header.position() + *length);
        // The header moves past the whole body, whatever the block reader takes from it. Unread
        // bytes at the end of a block are therefore skipped.
        header.text(*length);
        // Every block is counted, group ends included, for the comparison with the header's count
        // after the loop.
        ++found;
        if (*type == groupEnd) {
            // A group end needs no body; any bytes it carries were already skipped above.
            group.clear();
            continue;
        }
        if (*type != colourBlock && *type != groupStart)
            return refuse(std::move(contents), wformat(u"the block at byte %llu is of an unknown type 0x%04X", start, *type));
        std::optional<std::u16string> name = blockName(block, start, why);
        if (!name) return refuse(std::move(contents), why);
        if (*type == groupStart) {
            // A new group start replaces the current group name. An end clears it, so groups are
            // never stacked.
            group = *name;
            continue;
        }

        std::optional<std::string_view> tag = block.text(4);
        const Model* model = nullptr;
        // A missing tag, in a block too short to hold one, matches no model and is refused as an
        // unknown model.
        for (const Model& m : models)
            if (tag && *tag == m.tag) model = &m;
        if (!model)
            return refuse(std::move(contents),
                          wformat(u"the colour at byte %llu is of a colour model other than RGB, CMYK, Lab and Gray", start));
        double values[4] = {};
        for (int i = 0; i < model->values; ++i) {
            std::optional<std::uint32_t> bits = block.number(4);
            if (!bits) return refuse(std::move(contents), wformat(u"the colour at byte %llu is cut short", start));
            // The four bytes are reinterpreted as a single-precision float, and infinities and NaN
            // are refused just below.
            values[i] = std::bit_cast<float>(*bits);
            if (!std::isfinite(values[i]))
                return refuse(std::move(contents), wformat(u"the colour at byte %llu has a value that is not a number", start));
        }
        if (!block.number(2))  // the colour type (global, spot, normal): all are read alike
            return refuse(std::move(contents), wformat(u"the colour at byte %llu is cut short", start));

        PaletteColour colour;
        // A colour inside a group is named "Group / Name"; outside a group it keeps its own name.
        colour.name = group.empty() ? *name : group + u" / " + *name;
        if (model->tag == "RGB ") {
            colour.input = qmx::rgb(component(values[0]), component(values[1]), component(values[2]));
        } else {
            const auto which = model->values == 4 ? SrgbConversion::cmyk
                               : model->tag == "LAB " ? SrgbConversion::lab
                                                      : SrgbConversion::gray;
            colour.source = sourceText(*model, values);
            // LittleCMS takes CMYK in percent and L* from 0 to 100; the file has fractions.
            double scaled[4] = {values[0], values[1], values[2], values[3]};
            if (which == SrgbConversion::cmyk)
                for (double& v : scaled) v *= 100;
            if (which == SrgbConversion::lab) scaled[0] *= 100;
            std::optional<std::uint32_t> srgb = conversion.toSrgb(which, scaled);
            if (!srgb) return refuse(std::move(contents), conversion.error());
            colour.input = *srgb;
            // Each kind of conversion is named once, on first use, so the list keeps first-met
            // order.
            if (!converted[which]) contents.conversions.push_back(SrgbConversion::describe(which));
            converted[which] = true;
        }
        // When the limit is reached, addColour has already emptied contents and set the error, so
        // contents is returned as it is.
        if (!addColour(contents, std::move(colour))) return contents;
    }
    // More blocks than announced are accepted, but fewer mean the file was cut short.
    if (found < *blocks)
        return refuse(std::move(contents), wformat(u"the header announces %u blocks but the file holds %u: it is truncated",
                                                   *blocks, found));
    return contents;
}
