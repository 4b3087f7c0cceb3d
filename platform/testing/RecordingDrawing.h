#pragma once
// For tests: a drawing adapter whose contexts draw nothing and write down every call with its
// coordinates and the objects selected at the time; installed for its lifetime. All contexts it
// makes share one log, which outlives them.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ports/Drawing.h"

namespace qmx {

class RecordingDrawing : public Drawing {
public:
    // One call. `op` is "mapMode", "startDoc", "endDoc", "startPage", "endPage", "rectangle",
    // "ellipse", "text" or "bitmap"; the rectangle is left, top, right, bottom (x, y, width, height
    // for "bitmap"; x, y for "text").
    struct Call {
        std::string op;
        int left = 0, top = 0, right = 0, bottom = 0;
        ColourRef penColour = 0, brushColour = 0, textColour = 0;
        FontObject font;  // the font selected for "text"
        wstring text;     // the text, or the document name for "startDoc"
        int mapMode = 0;
    };

    // What the contexts answer.
    int horzSizeMm = 203;
    int vertSizeMm = 289;
    BitmapSize printerBitmap;          // the bitmap "selected" into a printer context (none)
    std::uint32_t startDocError = 0;   // non-zero: startDoc fails with this error
    int failRectanglesFrom = -1;       // this many rectangles are drawn, every later one fails (-1: none)
    bool failEllipses = false;
    bool failBitmaps = false;          // loadBitmap answers null
    bool failPrinterContext = false;
    std::uint32_t endDocError = 0;     // non-zero: endDoc fails with this error

    // What the adapter was asked.
    std::vector<Call> calls;
    wstring printerName;
    std::vector<std::uint8_t> devMode;
    std::vector<wstring> loadedBitmaps;

    RecordingDrawing() : scope_(*this) {}

    std::vector<Call> callsOf(const std::string& op) const {
        std::vector<Call> found;
        for (const Call& c : calls)
            if (c.op == op) found.push_back(c);
        return found;
    }

    std::unique_ptr<DrawingContext> createPrinterContext(wstring_view name, std::span<const std::uint8_t> settings) override {
        if (failPrinterContext) return nullptr;
        printerName = wstring(name);
        devMode.assign(settings.begin(), settings.end());
        return std::make_unique<Context>(*this, printerBitmap);
    }
    std::unique_ptr<DrawingContext> createBitmapContext(int width, int height) override {
        return std::make_unique<Context>(*this, BitmapSize{width, height});
    }
    bool saveBitmap(DrawingContext&, wstring_view) override { return false; }
    BitmapHandle loadBitmap(wstring_view path) override {
        loadedBitmaps.emplace_back(path);
        if (failBitmaps) return nullptr;
        return std::make_shared<Picture>();
    }

private:
    struct Picture : Bitmap {
        int width() const override { return 233; }
        int height() const override { return 54; }
    };

    class Context : public DrawingContext {
    public:
        Context(RecordingDrawing& owner, BitmapSize bitmap) : owner_(owner), bitmap_(bitmap) {}

        int setMapMode(int mode) override {
            int previous = mapMode_;
            mapMode_ = mode;
            record("mapMode").mapMode = mode;
            return previous;
        }
        int deviceCaps(int index) override {
            switch (index) {
                case HORZSIZE: return owner_.horzSizeMm;
                case VERTSIZE: return owner_.vertSizeMm;
                default: return 0;
            }
        }
        BitmapSize selectedBitmapSize() override { return bitmap_; }

        int startDoc(const DrawDocInfo& doc) override {
            record("startDoc").text = doc.docName;
            return owner_.startDocError ? 0 : 1;
        }
        std::uint32_t lastError() override { return owner_.startDocError ? owner_.startDocError : owner_.endDocError; }
        int endDoc() override { return record("endDoc"), owner_.endDocError ? 0 : 1; }
        int startPage() override { return record("startPage"), 1; }
        int endPage() override { return record("endPage"), 1; }

        PenHandle selectPen(PenHandle pen) override { return std::exchange(pen_, std::move(pen)); }
        BrushHandle selectBrush(BrushHandle brush) override { return std::exchange(brush_, std::move(brush)); }
        FontHandle selectFont(FontHandle font) override { return std::exchange(font_, std::move(font)); }
        ColourRef setTextColor(ColourRef colour) override { return std::exchange(textColour_, colour); }

        bool rectangle(int l, int t, int r, int b) override {
            const int drawn = static_cast<int>(owner_.callsOf("rectangle").size());
            return shape("rectangle", l, t, r, b, owner_.failRectanglesFrom >= 0 && drawn >= owner_.failRectanglesFrom);
        }
        bool ellipse(int l, int t, int r, int b) override { return shape("ellipse", l, t, r, b, owner_.failEllipses); }
        bool textOut(int x, int y, wstring_view text) override {
            Call& c = record("text");
            c.left = x;
            c.top = y;
            c.textColour = textColour_;
            c.text = wstring(text);
            if (font_) c.font = *font_;
            return true;
        }
        // Every character half as wide as the font is high: a width that tests can work out.
        int textWidth(wstring_view text) override {
            return static_cast<int>(text.size()) * (font_ ? std::abs(font_->height) : 0) / 2;
        }
        bool stretchBitmap(const Bitmap&, int x, int y, int width, int height) override {
            Call& c = record("bitmap");
            c.left = x;
            c.top = y;
            c.right = width;
            c.bottom = height;
            return true;
        }

    private:
        Call& record(const char* op) {
            owner_.calls.emplace_back();
            owner_.calls.back().op = op;
            return owner_.calls.back();
        }
        bool shape(const char* op, int l, int t, int r, int b, bool fail) {
            if (fail) return false;
            Call& c = record(op);
            c.left = l;
            c.top = t;
            c.right = r;
            c.bottom = b;
            c.penColour = pen_ ? pen_->colour : 0;
            c.brushColour = brush_ ? brush_->colour : 0;
            return true;
        }

        RecordingDrawing& owner_;
        BitmapSize bitmap_;
        int mapMode_ = MM_TEXT;
        PenHandle pen_;
        BrushHandle brush_;
        FontHandle font_;
        ColourRef textColour_ = 0;
    };

    ScopedAdapter<Drawing> scope_;
};

}  // namespace qmx
