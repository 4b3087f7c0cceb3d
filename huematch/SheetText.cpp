#include "SheetText.h"

using namespace qmx;

wstring fitToWidth(DrawingContext& dc, wstring_view text, int width) {
    if (dc.textWidth(text) <= width) return wstring(text);
    // The longest start that fits with the mark; binary search over the code units, each cut moved
    // off a surrogate pair's second half.
    auto cut = [&](std::size_t n) {
        if (n > 0 && n < text.size() && text[n] >= 0xDC00 && text[n] <= 0xDFFF) --n;
        return wstring(text.substr(0, n)) + u"\u2026";
    };
    std::size_t low = 0, high = text.size();
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (dc.textWidth(cut(mid)) <= width) low = mid;
        else high = mid - 1;
    }
    return cut(low);
}

FontHandle timesFont(int height) {
    FontObject font;
    font.height = height;
    font.weight = FW_NORMAL;
    font.charSet = ANSI_CHARSET;
    font.face = u"Times New Roman";
    return createFont(font);
}
