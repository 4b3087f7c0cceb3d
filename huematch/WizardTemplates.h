#pragma once
// The dialog resources of the wizard's five pages (all 327 × 169 dialog units, "MS Shell Dlg" 8)
// and the ids of their controls.
#include "platform/ports/Dialogs.h"

namespace wizard {

// Dialog ids.
constexpr int summaryPage = 1000;
constexpr int inputPage = 1001;
constexpr int selectPage = 1002;
constexpr int chartPage = 1003;
constexpr int pressPage = 1004;

// Bitmaps of the module.
constexpr int redMarker = 11969;
constexpr int blueMarker = 11970;
constexpr int greenMarker = 11971;
constexpr int pickPicture = 11978;
constexpr int pressPicture = 11979;

// The result with which a page asks for the page before (or, from the selection, another chart).
constexpr int backCode = 21131;

// Controls several pages share.
constexpr int pageText = 1006;
constexpr int colourPatch = 1000;  // input and summary pages
constexpr int redValue = 11972;
constexpr int greenValue = 11974;
constexpr int blueValue = 11973;
constexpr int nameControl = 11968;  // the name edit of the input page, the name text of the summary

// Input page.
constexpr int nameCaption = 11967;
constexpr int redSpinner = 1001;
constexpr int greenSpinner = 1002;
constexpr int blueSpinner = 1003;
constexpr int pickButton = 11975;

// Chart page.
constexpr int startingColourGroup = 1017;
constexpr int smallStep = 1012;
constexpr int mediumStep = 1013;
constexpr int largeStep = 1014;
constexpr int incrementGroup = 1018;
constexpr int printChart = 1010;
constexpr int preview = 1019;
constexpr int suggested = 1027;

// Press page.
constexpr int pressBitmap = 1025;

// Selection page.
constexpr int bestValueText = 1020;
constexpr int refineText = 1021;
constexpr int repeatChart = 1015;
constexpr int keepOutput = 1016;

// Summary page.
constexpr int inputGroup = 1022;
constexpr int outputGroup = 1023;
constexpr int outputRed = 11975;
constexpr int outputGreen = 11976;
constexpr int outputBlue = 11977;

const qmx::DialogTemplate& inputPageTemplate();
const qmx::DialogTemplate& chartPageTemplate();
const qmx::DialogTemplate& pressPageTemplate();
const qmx::DialogTemplate& selectPageTemplate();
const qmx::DialogTemplate& summaryPageTemplate();

}  // namespace wizard
