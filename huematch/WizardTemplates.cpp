/*
 * Builds the five page templates in code. page gives every page the same size, font, module and
 * modal popup style, and each make function lists its controls as id, kind, rectangle in dialog
 * units, text, style and, for bitmaps, a bitmap id. The accessors at the end build each template
 * on first use and return that same object afterwards. The page procedures set the caption and
 * most texts again from the language when a page opens, and they find controls by these ids, so an
 * id changed here must match the procedure that uses it.
 */
#include "WizardTemplates.h"

using namespace qmx;

namespace wizard {

namespace {

using K = ControlKind;
namespace S = ControlStyle;
// Every control built by marker shares this id, so none of them can be told apart or addressed by
// a procedure.
constexpr int noId = -1;  // a control the procedure never names

// All five pages share this frame; only the id, caption and controls differ.
DialogTemplate page(int id, const char16_t* caption, std::vector<ControlTemplate> controls) {
    DialogTemplate d;
    d.module = u"HueMatch4";
    d.id = id;
    d.width = 327;
    d.height = 169;
    d.caption = caption;
    d.fontName = u"MS Shell Dlg";
    d.fontPointSize = 8;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
    d.oneAtATime = true;
    d.controls = std::move(controls);
    return d;
}

// A bitmap control with no text and no style; the last value is the module's bitmap to show.
ControlTemplate marker(int bitmap, int x, int y, int width, int height) { return {noId, K::bitmap, {x, y, width, height}, u"", 0, bitmap}; }

// Each spinner sits just right of its edit; for example, the red edit is at x 33 and 20 wide, and
// its spinner is at x 53. The spinners get their 0 to 255 range and positions at opening, and the
// pick button gets its picture then too.
DialogTemplate makeInputPage() {
    return page(inputPage, u"INPUT COLOR",
                {
                    {IDOK, K::pushButton, {272, 150, 50, 14}, u"NEXT", S::defaultButton},
                    {IDCANCEL, K::pushButton, {4, 150, 50, 14}, u"CANCEL"},
                    {pageText, K::leftText, {12, 90, 189, 52}, u"IPSO LOREM..."},
                    {nameCaption, K::leftText, {14, 14, 131, 13}, u"NAME:"},
                    {nameControl, K::edit, {11, 33, 116, 12}, u"", S::autoHScroll},
                    marker(redMarker, 17, 60, 13, 12),
                    marker(greenMarker, 81, 60, 13, 12),
                    marker(blueMarker, 141, 60, 13, 12),
                    {redValue, K::edit, {33, 60, 20, 12}, u"", S::digitsOnly},
                    {greenValue, K::edit, {95, 60, 20, 12}, u"", S::digitsOnly},
                    {blueValue, K::edit, {155, 60, 20, 12}, u"", S::digitsOnly},
                    {colourPatch, K::leftText, {211, 14, 105, 113}, u""},
                    {redSpinner, K::upDown, {53, 60, 11, 14}, u"", S::arrowKeys},
                    {greenSpinner, K::upDown, {117, 60, 11, 14}, u"", S::arrowKeys},
                    {blueSpinner, K::upDown, {177, 60, 11, 14}, u"", S::arrowKeys},
                    {pickButton, K::pushButton, {158, 18, 32, 31}, u"PICK COLOR", S::bitmapButton},
                });
}

// The starting colour is shown as static text because it is not typed on this page. The three step
// choices are auto radio buttons, and the procedure checks the medium one at opening. The empty
// caption is filled from the language.
DialogTemplate makeChartPage() {
    return page(chartPage, u"",
                {
                    {IDOK, K::pushButton, {272, 152, 50, 14}, u"NEXT", S::defaultButton},
                    {IDCANCEL, K::pushButton, {3, 152, 50, 14}, u"CANCEL"},
                    {pageText, K::leftText, {6, 96, 151, 46}, u"IPSO LOREM... 2"},
                    {startingColourGroup, K::groupBox, {6, 4, 85, 81}, u"STARTING COLOR"},
                    marker(redMarker, 12, 27, 7, 6),
                    marker(greenMarker, 39, 27, 7, 6),
                    marker(blueMarker, 70, 27, 7, 6),
                    {redValue, K::leftText, {12, 40, 17, 11}, u"255"},
                    {greenValue, K::leftText, {39, 40, 17, 11}, u"255"},
                    {blueValue, K::leftText, {70, 40, 17, 11}, u"255"},
                    {incrementGroup, K::groupBox, {104, 5, 70, 81}, u"COLOR INCREMENT"},
                    {smallStep, K::radioButton, {108, 24, 58, 10}, u"SMALL", S::autoRadio},
                    {mediumStep, K::radioButton, {108, 47, 58, 10}, u"MEDIUM", S::autoRadio},
                    {largeStep, K::radioButton, {108, 70, 58, 10}, u"LARGE", S::autoRadio},
                    {printChart, K::pushButton, {210, 152, 56, 14}, u"PRINT CHART"},
                    {preview, K::frame, {181, 7, 129, 124}, u""},
                    {suggested, K::checkBox, {11, 62, 74, 18}, u"SUGGESTED"},
                });
}

// The picture is given here, and the page text is left empty until the procedure sets it from the
// language.
DialogTemplate makePressPage() {
    return page(pressPage, u"PRESS",
                {
                    {IDOK, K::pushButton, {272, 152, 50, 14}, u"NEXT", S::defaultButton},
                    {IDCANCEL, K::pushButton, {3, 152, 50, 14}, u"CANCEL"},
                    {pageText, K::leftText, {9, 11, 127, 126}, u""},
                    {pressBitmap, K::bitmap, {184, 18, 121, 112}, u"", 0, pressPicture},
                });
}

// 1015 and 1016 are plain radio buttons: the procedure selects one and clears the other.
DialogTemplate makeSelectPage() {
    // The value fields start empty, which keeps Next disabled until the procedure fills them or
    // three values are typed.
    return page(selectPage, u"SELECT REPLACEMENT VALUE",
                {
                    {IDOK, K::pushButton, {272, 152, 50, 14}, u"NEXT", S::defaultButton},
                    {IDCANCEL, K::pushButton, {3, 152, 50, 14}, u"CANCEL"},
                    {pageText, K::leftText, {188, 13, 127, 126}, u""},
                    marker(redMarker, 12, 35, 13, 12),
                    marker(greenMarker, 75, 35, 13, 12),
                    marker(blueMarker, 135, 35, 13, 12),
                    {redValue, K::edit, {27, 35, 20, 12}, u"", S::digitsOnly},
                    {greenValue, K::edit, {90, 35, 20, 12}, u"", S::digitsOnly},
                    {blueValue, K::edit, {150, 35, 20, 12}, u"", S::digitsOnly},
                    {bestValueText, K::leftText, {11, 3, 163, 25}, u"ENTER THE BEST VALUE:"},
                    {refineText, K::leftText, {11, 68, 172, 23}, u"REFINE RESULT?"},
                    {repeatChart, K::radioButton, {13, 92, 163, 10}, u"YES. PRINT ANOTHER CHART."},
                    {keepOutput, K::radioButton, {13, 108, 163, 10}, u"NO, KEEP THIS OUTPUT"},
                });
}

// The input colour uses the shared value ids and the output has its own three ids, so the patch
// painter reads the input; the name is static text here.
DialogTemplate makeSummaryPage() {
    return page(summaryPage, u"SUMMARY",
                {
                    {IDOK, K::pushButton, {272, 152, 50, 14}, u"FINISH", S::defaultButton},
                    {IDCANCEL, K::pushButton, {3, 152, 50, 14}, u"CANCEL"},
                    {pageText, K::leftText, {188, 13, 127, 126}, u""},
                    {colourPatch, K::leftText, {9, 7, 31, 28}, u""},
                    {nameControl, K::leftText, {54, 8, 132, 27}, u"SWATCH NAME"},
                    {inputGroup, K::groupBox, {5, 38, 158, 37}, u"INPUT"},
                    marker(redMarker, 11, 50, 13, 12),
                    marker(greenMarker, 62, 50, 13, 12),
                    marker(blueMarker, 113, 50, 13, 12),
                    {redValue, K::leftText, {26, 50, 17, 11}, u""},
                    {greenValue, K::leftText, {77, 50, 17, 11}, u""},
                    {blueValue, K::leftText, {128, 50, 17, 11}, u""},
                    {outputGroup, K::groupBox, {5, 79, 158, 37}, u"OUTPUT"},
                    marker(redMarker, 11, 91, 13, 12),
                    marker(greenMarker, 62, 91, 13, 12),
                    marker(blueMarker, 113, 91, 13, 12),
                    {outputRed, K::leftText, {26, 91, 17, 11}, u""},
                    {outputGreen, K::leftText, {77, 91, 17, 11}, u""},
                    {outputBlue, K::leftText, {128, 91, 17, 11}, u""},
                });
}

}  // namespace

// A function-local static is built on the first call only, and every later call returns the same
// object; the four accessors below work the same way.
const DialogTemplate& inputPageTemplate() {
    static const DialogTemplate d = makeInputPage();
    return d;
}
const DialogTemplate& chartPageTemplate() {
    static const DialogTemplate d = makeChartPage();
    return d;
}
const DialogTemplate& pressPageTemplate() {
    static const DialogTemplate d = makePressPage();
    return d;
}
const DialogTemplate& selectPageTemplate() {
    static const DialogTemplate d = makeSelectPage();
    return d;
}
const DialogTemplate& summaryPageTemplate() {
    static const DialogTemplate d = makeSummaryPage();
    return d;
}

}  // namespace wizard
