#pragma once
// Drawing port: device contexts as the suite draws on them — printed pages, previews inside a dialog
// and memory bitmaps. Mapping modes, device capabilities, document calls and selected objects keep
// the platform's device-context shape and values, so drawing code reads the way it is described.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

// A colour value 0x00BBGGRR: red in bits 0 to 7, green 8 to 15, blue 16 to 23.
using ColourRef = std::uint32_t;
constexpr ColourRef rgb(int red, int green, int blue) {
    return static_cast<ColourRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColourRef c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColourRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColourRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// Mapping modes. MM_TEXT: one unit a device pixel, y grows downwards. MM_LOMETRIC: 0.1 mm, origin
// at the top-left corner and y growing upwards, so points on the page have negative y.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;

// Device capabilities (GetDeviceCaps indexes).
constexpr int HORZSIZE = 4;   // width in millimetres
constexpr int VERTSIZE = 6;   // height in millimetres
constexpr int HORZRES = 8;    // width in pixels
constexpr int VERTRES = 10;   // height in pixels
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Document flags, and the error a document start answers when the user cancelled it.
constexpr std::uint32_t DI_APPBANDING = 0x00000001;
constexpr std::uint32_t ERROR_CANCELLED = 1223;
// Other reasons a document cannot start: the printer is gone, the device cannot be opened.
constexpr std::uint32_t ERROR_GEN_FAILURE = 31;
constexpr std::uint32_t ERROR_INVALID_PRINTER_NAME = 1801;

constexpr int PS_SOLID = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr std::uint8_t ANSI_CHARSET = 0;

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    ColourRef colour = 0;
};

struct BrushObject {
    ColourRef colour = 0;
};

// A logical font (LOGFONTW). Height is in the context's units.
struct FontObject {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = ANSI_CHARSET;
    wstring face;
};

// Drawing objects are handles, as on the platform: a copy names the same object, selecting answers
// the one selected before, and an empty handle is the null handle. Dropping the last copy deletes it.
using PenHandle = std::shared_ptr<const PenObject>;
using BrushHandle = std::shared_ptr<const BrushObject>;
using FontHandle = std::shared_ptr<const FontObject>;

QMX4_EXPORT PenHandle createPen(int style, int width, ColourRef colour);
QMX4_EXPORT BrushHandle createSolidBrush(ColourRef colour);
QMX4_EXPORT FontHandle createFont(const FontObject& font);

// A picture loaded from a file by the drawing adapter; what it holds is the adapter's business.
class QMX4_EXPORT Bitmap {
public:
    virtual ~Bitmap() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};
using BitmapHandle = std::shared_ptr<const Bitmap>;

struct BitmapSize {
    int width = 0;
    int height = 0;
};

// A document (DOCINFOW). An empty output sends it to the printer.
struct DrawDocInfo {
    wstring docName;
    wstring output;
    wstring dataType;
    std::uint32_t flags = 0;
};

// One device context (HDC). Calls answer the platform's success values: true, a positive job id
// or page result; false or 0 on failure.
class QMX4_EXPORT DrawingContext {
public:
    virtual ~DrawingContext() = default;

    // Answers the previous mapping mode (0 on failure).
    virtual int setMapMode(int mode) = 0;
    virtual int deviceCaps(int index) = 0;
    // The bitmap selected into a memory context; width 0 when there is none.
    virtual BitmapSize selectedBitmapSize() = 0;

    // Documents and pages. startDoc answers the job id, or 0 when the document cannot start; then
    // lastError tells why (ERROR_CANCELLED when the user cancelled it).
    virtual int startDoc(const DrawDocInfo& doc) = 0;
    virtual std::uint32_t lastError() = 0;
    virtual int endDoc() = 0;
    virtual int startPage() = 0;
    virtual int endPage() = 0;

    // Selecting answers the handle selected before.
    virtual PenHandle selectPen(PenHandle pen) = 0;
    virtual BrushHandle selectBrush(BrushHandle brush) = 0;
    virtual FontHandle selectFont(FontHandle font) = 0;
    // Answers the previous text colour.
    virtual ColourRef setTextColor(ColourRef colour) = 0;

    // Outlined with the selected pen and filled with the selected brush.
    virtual bool rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool ellipse(int left, int top, int right, int bottom) = 0;
    // The text's top-left corner at the point, in the selected font and the text colour.
    virtual bool textOut(int x, int y, wstring_view text) = 0;
    // How wide the text is in the selected font, in logical units (GetTextExtentPoint32's cx).
    virtual int textWidth(wstring_view text) = 0;
    // The whole bitmap stretched onto the rectangle with a straight copy.
    virtual bool stretchBitmap(const Bitmap& bitmap, int x, int y, int width, int height) = 0;
};

class QMX4_EXPORT Drawing {
public:
    virtual ~Drawing() = default;
    // A context that prints on the named printer with the driver's settings `devMode` (as the
    // spooler's documentProperties handed them out); each document becomes a job of that printer's
    // queue. Null when no context can be made (CreateDC failed).
    virtual std::unique_ptr<DrawingContext> createPrinterContext(wstring_view printerName,
                                                                 std::span<const std::uint8_t> devMode) = 0;
    // A memory context with a white bitmap of this pixel size selected into it.
    virtual std::unique_ptr<DrawingContext> createBitmapContext(int width, int height) = 0;
    // Writes the bitmap of a context made by createBitmapContext as a PNG file; false on failure.
    virtual bool saveBitmap(DrawingContext& context, wstring_view pngPath) = 0;
    // Loads a picture file (BMP, PNG, SVG); null when it cannot be read.
    virtual BitmapHandle loadBitmap(wstring_view path) = 0;
};

using DrawingPort = PortSlot<Drawing>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Drawing)
