/*
 * Builds the four ink monitor dialog templates from shared pieces: a base frame, the row with the
 * brand picture and the ink-shop button, each layout's bars and labels, and the refresh and cancel
 * buttons. Each public accessor builds its template once, on its first call, in a function-local
 * static. It then hands out a reference to that object, so every later call returns the same
 * template for the rest of the run.
 */
#include "ui/InkMonTemplates.h"

using namespace qmx;
using namespace ink_monitor;

namespace {

using K = ControlKind;
namespace S = ControlStyle;

// Shared by every ink bar and every collector bar of all four templates.
constexpr std::uint32_t barStyle = S::vertical | S::smooth;

// The frame every template starts from: the caller's id, size and caption on a captioned popup
// with a system menu and a modal frame. Controls are appended afterwards, so their order in the
// vector follows the order of the add calls.
DialogTemplate baseTemplate(int id, int width, int height, const char16_t* caption) {
    DialogTemplate d;
    d.module = u"InkGauge4";
    d.id = id;
    d.width = width;
    d.height = height;
    d.caption = caption;
    d.fontName = u"MS Shell Dlg";
    d.fontPointSize = 8;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
    d.oneAtATime = true;
    return d;
}

// The brand picture, the ink-shop button and its caption, placed from the picture's corner.
void addShopRow(DialogTemplate& d, int x, int y, int shopX, int shopY) {
    d.controls.push_back({brandPicture, K::bitmap, {x, y, 110, 60}, u"", 0, brandBitmapId});
    // The button carries no text, only the bitmap-button style; the words beside it are a separate
    // control.
    d.controls.push_back({inkShopButton, K::pushButton, {shopX, shopY, 32, 31}, u"", S::bitmapButton});
    // The caption sits 42 right of the 32-wide button and one lower; for example, shopX 143 and
    // shopY 19 put it at 185, 20.
    d.controls.push_back({inkShopCaption, K::leftText, {shopX + 42, shopY + 1, 85, 28}, u"BUY INK"});
}

void addButtons(DialogTemplate& d, int x, int y) {
    // Refresh is marked as the default button. Cancel starts 58 to its right, which is its 50
    // width plus a gap of 8, and uses the standard cancel id.
    d.controls.push_back({refreshButton, K::pushButton, {x, y, 50, 14}, u"REFRESH", S::defaultButton});
    d.controls.push_back({IDCANCEL, K::pushButton, {x + 58, y, 50, 14}, u"CANCEL"});
}

// Four 35-wide bars at x 17, 70, 121 and 172, each with a centred label below at y 176. They are
// followed by the collector bar and label on the right and an unnamed text line at the bottom
// left.
DialogTemplate makeCmyk() {
    DialogTemplate d = baseTemplate(cmykDialogId, 293, 246, u"STATUSMON");
    addShopRow(d, 7, 7, 143, 19);
    d.controls.insert(d.controls.end(), {
        {1006, K::progressBar, {17, 75, 35, 93}, u"", barStyle},
        {1010, K::progressBar, {70, 75, 35, 93}, u"", barStyle},
        {1002, K::progressBar, {121, 75, 35, 93}, u"", barStyle},
        {1004, K::progressBar, {172, 75, 35, 93}, u"", barStyle},
        {collectorBar, K::progressBar, {233, 75, 35, 93}, u"", barStyle},
        {1005, K::centredText, {15, 176, 41, 21}, u"BLACK"},
        {1003, K::centredText, {67, 176, 41, 22}, u"CYAN"},
        {1001, K::centredText, {118, 176, 41, 22}, u"MAGENTA"},
        {1009, K::centredText, {169, 176, 41, 21}, u"YELLOW"},
        {collectorLabel, K::centredText, {226, 176, 50, 21}, u"COLLECTOR"},
        {-1, K::leftText, {18, 208, 82, 19}, u""},
    });
    addButtons(d, 159, 213);
    return d;
}

// Eight 19-wide bars in pairs 22 apart (14 and 36, 66 and 88, and so on), one pair per ink of two
// slots. Each of the four labels lies across its pair; for example, the label from 17 to 52 sits
// under bars spanning 14 to 55.
DialogTemplate makeDualCmyk() {
    DialogTemplate d = baseTemplate(dualCmykDialogId, 293, 245, u"STATUSMON");
    addShopRow(d, 7, 7, 143, 19);
    d.controls.insert(d.controls.end(), {
        {1006, K::progressBar, {14, 75, 19, 93}, u"", barStyle},
        {1024, K::progressBar, {36, 75, 19, 93}, u"", barStyle},
        {1010, K::progressBar, {66, 75, 19, 93}, u"", barStyle},
        {1012, K::progressBar, {88, 75, 19, 93}, u"", barStyle},
        {1002, K::progressBar, {118, 75, 19, 93}, u"", barStyle},
        {1014, K::progressBar, {140, 75, 19, 93}, u"", barStyle},
        {1004, K::progressBar, {169, 75, 19, 93}, u"", barStyle},
        {1022, K::progressBar, {191, 75, 19, 93}, u"", barStyle},
        {collectorBar, K::progressBar, {232, 75, 35, 93}, u"", barStyle},
        {1005, K::centredText, {17, 176, 35, 29}, u"BLACK"},
        {1003, K::centredText, {70, 176, 35, 28}, u"CYAN"},
        {1001, K::centredText, {121, 176, 35, 27}, u"MAGENTA"},
        {1009, K::centredText, {172, 176, 35, 27}, u"YELLOW"},
        {collectorLabel, K::centredText, {226, 176, 50, 28}, u"COLLECTOR"},
        {stateLine, K::leftText, {17, 212, 82, 19}, u"STATUS:"},
    });
    addButtons(d, 159, 217);
    return d;
}

// Eight single bars about 29 apart, each with its own narrow label. The picture row is moved right
// to 17, and the frame is 311 wide to leave room for the collector at 257.
DialogTemplate makeProPhoto() {
    DialogTemplate d = baseTemplate(proPhotoDialogId, 311, 245, u"Dialog");
    addShopRow(d, 17, 9, 153, 21);
    d.controls.insert(d.controls.end(), {
        {1006, K::progressBar, {15, 77, 19, 93}, u"", barStyle},
        {1010, K::progressBar, {45, 77, 19, 93}, u"", barStyle},
        {1002, K::progressBar, {74, 77, 19, 93}, u"", barStyle},
        {1004, K::progressBar, {103, 77, 19, 93}, u"", barStyle},
        {1025, K::progressBar, {133, 77, 19, 93}, u"", barStyle},
        {1026, K::progressBar, {161, 77, 19, 93}, u"", barStyle},
        {1027, K::progressBar, {190, 77, 19, 93}, u"", barStyle},
        {1028, K::progressBar, {219, 77, 19, 93}, u"", barStyle},
        {collectorBar, K::progressBar, {257, 77, 35, 93}, u"", barStyle},
        {1018, K::centredText, {13, 173, 25, 30}, u"K"},
        {1015, K::centredText, {43, 173, 24, 24}, u"C"},
        {1016, K::centredText, {71, 173, 24, 25}, u"M"},
        {1017, K::centredText, {102, 173, 24, 25}, u"Y"},
        {1019, K::centredText, {133, 173, 24, 25}, u"LK"},
        {1020, K::centredText, {161, 173, 21, 25}, u"LLK"},
        {1021, K::centredText, {188, 173, 25, 26}, u"LC"},
        {1023, K::centredText, {218, 173, 23, 26}, u"LM"},
        {collectorLabel, K::centredText, {250, 178, 50, 28}, u"COLLECTOR"},
        {stateLine, K::leftText, {27, 214, 82, 19}, u"STATUS:"},
    });
    addButtons(d, 191, 219);
    return d;
}

// As many bars as the printer reports (the procedure hides the rest), the collector, and a state
// line wide enough for the printer's reasons.
DialogTemplate makePrinterInks() {
    DialogTemplate d = baseTemplate(printerInksDialogId, 462, 258, u"STATUSMON");
    addShopRow(d, 7, 7, 143, 19);
    // Slot i's bar and label move 32 per step. The 30-wide label at 8 + 32i is centred on the
    // 18-wide bar at 14 + 32i, since both centres fall at 23 + 32i. The last slot, i = 11, ends
    // its label at 390, short of the collector label at 402.
    for (int i = 0; i < maxPrinterInks; ++i) {
        d.controls.push_back({firstPrinterInkBar + i, K::progressBar, {14 + 32 * i, 75, 18, 93}, u"", barStyle});
        d.controls.push_back({firstPrinterInkLabel + i, K::centredText, {8 + 32 * i, 172, 30, 34}, u""});
    }
    d.controls.push_back({collectorBar, K::progressBar, {412, 75, 30, 93}, u"", barStyle});
    d.controls.push_back({collectorLabel, K::centredText, {402, 172, 50, 34}, u"COLLECTOR"});
    d.controls.push_back({stateLine, K::leftText, {14, 210, 438, 20}, u"STATUS:"});
    // The buttons are moved right to 344 so they end inside the wider frame: Cancel spans 402 to
    // 452.
    addButtons(d, 344, 236);
    return d;
}

}  // namespace

// Built on the first call only and kept for the rest of the run, so the returned reference stays
// valid.
const DialogTemplate& printerInksDialogTemplate() {
    static const DialogTemplate dialog = makePrinterInks();
    return dialog;
}

// The same build-once pattern serves the four-ink dialog, and likewise the two below.
const DialogTemplate& cmykDialogTemplate() {
    static const DialogTemplate dialog = makeCmyk();
    return dialog;
}

const DialogTemplate& dualCmykDialogTemplate() {
    static const DialogTemplate dialog = makeDualCmyk();
    return dialog;
}

const DialogTemplate& proPhotoDialogTemplate() {
    static const DialogTemplate dialog = makeProPhoto();
    return dialog;
}
