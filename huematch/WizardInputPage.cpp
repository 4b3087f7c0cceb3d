// Page 1 of the wizard: the colour to replace, typed as three values (each with its spinner) or
// picked, and the swatch's name.
#include "HueMatchApp.h"
#include "WizardPages.h"
#include "WizardTemplates.h"
#include "language/Language.h"
#include "platform/ports/Format.h"
#include "platform/ports/Numbers.h"

using namespace qmx;
using namespace wizard;

namespace {

// Maps a value field to the spinner beside it; any field other than red or green gets the blue
// spinner.
int spinnerOf(int field) { return field == redValue ? redSpinner : field == greenValue ? greenSpinner : blueSpinner; }

void openPage(DialogWindow& dialog, const WizardParams& params) {
    centreOnOwner(dialog);
    showChannels(dialog, valueFields, params.input);
    dialog.setText(nameControl, swatchName(params));
    for (int spinner : {redSpinner, greenSpinner, blueSpinner}) dialog.setRange(spinner, 0, 255);
    // The positions are set again from the input here, after the 0 to 255 range is in place.
    dialog.setPosition(redSpinner, redOf(params.input));
    dialog.setPosition(greenSpinner, greenOf(params.input));
    dialog.setPosition(blueSpinner, blueOf(params.input));
    Language& language = *params.language;
    setTexts(dialog, language, u"wizard_input_pane_title",
             {{IDOK, u"button_next"}, {IDCANCEL, u"button_cancel"}, {pageText, u"wizard_input_text"},
              {pickButton, u"button_pick_color"}});
    dialog.setText(nameCaption, language.getString(u"name") + u":");
    // Last: filling the fields above has passed through the value rules, which enable Next.
    dialog.enable(IDOK, params.outputKnown);
    dialog.setBitmap(pickButton, pickPicture);
}

// The value rules of one field; a corrected text comes back here through its own change.
void valueChanged(DialogWindow& dialog, int field) {
    // At most 259 characters are looked at. An empty field becomes "0" with the caret at the
    // start, and that new text comes back through EN_CHANGE as the value 0.
    wstring text = dialog.text(field).substr(0, 259);
    int spinner = spinnerOf(field);
    if (text.empty()) {
        dialog.setPosition(spinner, 0);
        dialog.setText(field, u"0");
        dialog.selectText(field, 0, 0);
        return;
    }
    // Out-of-range text is rewritten to the nearest end, and the rewrite returns here as an
    // in-range value. Typing 300 sets the spinner and the text to 255; the second pass finds 255,
    // redraws the patch and enables Next.
    std::int64_t value = leadingNumber(text);
    if (value < 0) {
        dialog.setPosition(spinner, 0);
        dialog.setText(field, u"0");
    } else if (value > 255) {
        dialog.setPosition(spinner, 255);
        dialog.setText(field, u"255");
    } else {
        dialog.setPosition(spinner, static_cast<int>(value));
        dialog.redraw(colourPatch);
        dialog.enable(IDOK, true);
    }
}

// Any scroll rewrites all three fields from their spinners; each new text goes back through
// valueChanged, which finds it in range.
void spinnerMoved(DialogWindow& dialog) {
    dialog.setText(redValue, wformat(u"%d", dialog.position(redSpinner)));
    dialog.setText(greenValue, wformat(u"%d", dialog.position(greenSpinner)));
    dialog.setText(blueValue, wformat(u"%d", dialog.position(blueSpinner)));
    dialog.enable(IDOK, true);
}

// The colour chooser opens on the fields' current colour; if it is cancelled, nothing on the page
// changes.
void pickColour(DialogWindow& dialog) {
    std::uint32_t colour = channelsColour(dialog, valueFields);
    if (!chooseColour(dialog.handle(), colour)) return;
    showChannels(dialog, valueFields, colour);
    dialog.setPosition(redSpinner, redOf(colour));
    dialog.setPosition(greenSpinner, greenOf(colour));
    dialog.setPosition(blueSpinner, blueOf(colour));
    dialog.redraw(colourPatch);
    dialog.enable(IDOK, true);
}

// Stores the name, cut to 255 characters, and the input, reading at most 3 characters of each
// field and taking it modulo 256. While no output is known, the output starts as the input, so the
// chart is centred on it.
void next(DialogWindow& dialog, WizardParams& params) {
    setSwatchName(params, dialog.text(nameControl));
    params.input = channelsColour(dialog, valueFields, 3);
    if (!params.outputKnown) params.output = params.input;
    dialog.end(IDOK);
}

// The page's procedure, with the parameters it was opened with.
struct InputPage {
    // Set at init and used when Next is pressed.
    WizardParams* params = nullptr;
    bool operator()(DialogWindow& dialog, const DialogMessage& message);
};

// Every message is answered false, whatever was handled.
bool InputPage::operator()(DialogWindow& dialog, const DialogMessage& message) {
    switch (message.event) {
    case DialogEvent::init:
        params = static_cast<WizardParams*>(message.param);
        openPage(dialog, *params);
        break;
    case DialogEvent::command:
        switch (message.control) {
        case redValue:
        case greenValue:
        case blueValue:
            if (message.notification == EN_CHANGE) valueChanged(dialog, message.control);
            break;
        case pickButton: pickColour(dialog); break;
        case IDOK: next(dialog, *params); break;
        case IDCANCEL: dialog.end(IDCANCEL); break;
        default: break;
        }
        break;
    case DialogEvent::scroll: spinnerMoved(dialog); break;
    case DialogEvent::paint:
        if (message.control == colourPatch)
            paintValueColour(dialog, *message.canvas);
        break;
    default: break;
    }
    return false;
}

}  // namespace

// Each call returns a new page object whose parameters stay null until its init message.
DialogProc CHueMatchApp::InputColorProc() { return InputPage(); }
