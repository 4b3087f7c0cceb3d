// Page 3 of the wizard: a reminder to press the printed chart onto the material.
#include "HueMatchApp.h"
#include "WizardPages.h"
#include "WizardTemplates.h"

using namespace qmx;
using namespace wizard;

namespace {

bool pressProc(DialogWindow& dialog, const DialogMessage& message) {
    if (message.event == DialogEvent::init) {
        auto* params = static_cast<WizardParams*>(message.param);
        centreOnOwner(dialog);
        setTexts(dialog, *params->language, u"wizard_press_pane_title",
                 {{IDOK, u"button_next"}, {IDCANCEL, u"button_cancel"}, {pageText, u"wizard_press_text"}});
    } else if (message.event == DialogEvent::command &&
               (message.control == IDOK || message.control == IDCANCEL || message.control == backCode)) {
        dialog.end(message.control);
    }
    return false;
}

}  // namespace

// The page keeps nothing: its texts are set once, at opening.
DialogProc CHueMatchApp::PressProc() { return pressProc; }
