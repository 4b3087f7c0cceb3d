#pragma once
// A preset's swatches as a palette: a lookup from an input colour to the output colour of its
// enabled swatch through a 256-bucket hash table built once at construction, palette sheets (named
// circles with their colour values, page after page, with the product's graphic and name, the
// preset's name and the date), and export as Adobe Swatch Exchange, Corel palette XML and GIMP palette files.
#include <cstdint>
#include <string>

#include "PaletteEntry.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Result.h"
#include "platform/ports/Spooler.h"

class Preset;
class Product;

class QMX4_EXPORT Palette {
public:
    // `preset` stays the caller's and must outlive the palette. Later changes to its swatches are
    // not seen by this palette.
    explicit Palette(Preset* preset);
    ~Palette();
    // A copy owns chains of its own, duplicated from the original's.
    Palette(const Palette& other);
    Palette& operator=(const Palette& other);

    // 1, with `result` set to the output colour, when an enabled swatch has exactly this input
    // colour (the earliest such swatch wins); 0, with `result` untouched, otherwise. A colour whose
    // top byte is not 0 is never found.
    std::int32_t IsColorInPalette(std::uint32_t color, std::uint32_t& result) const;

    // Prints every page of the palette sheet through the printer's driver settings as the document
    // "Palette". 0 when printed or cancelled by the user at the start, E_FAIL otherwise.
    qmx::HRESULT Print(Product* product, const qmx::PrinterInfo2* printer);

    // Draws the palette sheet on `dc`: a preview of `width` by `height` pixels when both are
    // non-zero. Every page is drawn when `page` is negative, else only that page (from 0), the
    // others being laid out and counted. Circles are filled with the output colours when printing
    // every page and with the input colours in a one-page preview. Answers the number of pages, 0
    // when the preset has no swatches ("error: No swatches") and -1 when a circle cannot be drawn
    // or the drawing area cannot hold a single swatch.
    std::int32_t PrintPalette(qmx::DrawingContext& dc, Product* product, std::int32_t width, std::int32_t height,
                              std::int32_t page);

    // Writes every swatch (enabled or not) with its name and input colour to an Adobe Swatch
    // Exchange file, whole or not at all. False, after a message box, when it cannot be written.
    bool ExportASE(std::u16string path);
    // The same as a Corel palette XML document; false when it cannot be built or written.
    bool ExportCorelXML(std::u16string path);
    // The same swatches, names as the ASE export has them, as a GIMP palette (UTF-8 text, which
    // GIMP, Inkscape, Krita and Scribus read), whole or not at all; false when it cannot be written.
    bool ExportGPL(std::u16string path);

private:
    // The bucket of a colour: (2·R + ((G + 1) >> 2) + 8·B + 10) mod 256.
    static std::int32_t Hash(std::int32_t red, std::int32_t green, std::int32_t blue);
    // Stores every enabled swatch; 0 when a chain node cannot be allocated (the swatches stored so
    // far stay), else 1.
    std::int32_t BuildHashTable();
    // Marks every bucket empty without freeing chains.
    void InitHashTable();
    // Frees every chain node and clears every bucket.
    void DeleteHashTable();
    // Takes the other palette's preset and a duplicate of its table (into an empty table).
    void copyFrom(const Palette& other);

    Preset* preset;
    PaletteEntry table[256];

    friend class PaletteTableProbe;  // tests read the buckets
};
