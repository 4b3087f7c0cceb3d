// Page 5 of the wizard: the new swatch, its name with its input and output colours.
#include "HueMatchApp.h"
#include "WizardPages.h"
#include "WizardTemplates.h"
#include "language/Language.h"

using namespace qmx;
using namespace wizard;

namespace {

constexpr ChannelFields outputFields{outputRed, outputGreen, outputBlue};

void openPage(DialogWindow& dialog, WizardParams* params) {
    centreOnOwner(dialog);
    dialog.setText(nameControl, swatchName(*params));
    showChannels(dialog, valueFields, params->input);
    showChannels(dialog, outputFields, params->output);
    setTexts(dialog, *params->language, u"wizard_summary_pane_title",
             {{IDOK, u"button_finish"}, {IDCANCEL, u"button_cancel"}, {pageText, u"wizard_summary_text"},
              {inputGroup, u"color_value"}, {outputGroup, u"replacement_value"}});
}

bool finishProc(DialogWindow& dialog, const DialogMessage& message) {
    switch (message.event) {
    case DialogEvent::init: openPage(dialog, static_cast<WizardParams*>(message.param)); break;
    case DialogEvent::command:
        if (message.control == IDOK || message.control == IDCANCEL || message.control == backCode) dialog.end(message.control);
        break;
    case DialogEvent::paint:
        if (message.control == colourPatch)
            paintValueColour(dialog, *message.canvas);
        break;
    default: break;
    }
    return false;
}

}  // namespace

// The page keeps nothing: what it shows is set once, at opening, and its patch is painted from
// its own fields.
DialogProc CHueMatchApp::FinishProc() { return finishProc; }
