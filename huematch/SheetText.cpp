#include "SheetText.h"

using namespace qmx;

FontHandle timesFont(int height) {
    FontObject font;
    font.height = height;
    font.weight = FW_NORMAL;
    font.charSet = ANSI_CHARSET;
    font.face = u"Times New Roman";
    return createFont(font);
}
