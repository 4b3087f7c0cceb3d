// Page 4 of the wizard: the values of the best tile, kept as the output or taken as the centre of
// another chart.
#include "HueMatchApp.h"
#include "WizardPages.h"
#include "WizardTemplates.h"
#include "platform/ports/Numbers.h"

using namespace qmx;
using namespace wizard;

namespace {

// Next needs one of the two choices and all three fields non-empty; valueChanged already keeps
// each value within 0 to 255.
void updateNext(DialogWindow& dialog) {
    bool chosen = dialog.isChecked(repeatChart) || dialog.isChecked(keepOutput);
    bool filled = !dialog.text(redValue).empty() && !dialog.text(greenValue).empty() && !dialog.text(blueValue).empty();
    dialog.enable(IDOK, chosen && filled);
}

void openPage(DialogWindow& dialog, const WizardParams& params) {
    centreOnOwner(dialog);
    setTexts(dialog, *params.language, u"wizard_select_pane_title",
             {{IDOK, u"button_next"}, {IDCANCEL, u"button_cancel"}, {pageText, u"wizard_select_text"},
              {bestValueText, u"wizard_select_bestvalue"}, {refineText, u"wizard_select_refine"},
              {repeatChart, u"wizard_select_repeat"}, {keepOutput, u"wizard_select_finish"}});
    // Showing the known output runs valueChanged, which disables Next while no choice is made, so
    // keepOutput is checked and Next enabled afterwards.
    if (params.outputKnown) {
        showChannels(dialog, valueFields, params.output);
        dialog.setChecked(keepOutput, true);
        dialog.enable(IDOK, true);
    } else {
        // Otherwise the fields start empty and Next waits for a choice and three values.
        dialog.enable(IDOK, false);
    }
}

// A value outside 0 to 255 is replaced by the nearest end; that change comes back here.
void valueChanged(DialogWindow& dialog, int field) {
    // An empty field is left empty here, which keeps Next disabled; 999 becomes 255 and comes back
    // as an in-range change.
    wstring text = dialog.text(field);
    if (!text.empty()) {
        std::int64_t value = leadingNumber(text);
        if (value < 0) dialog.setText(field, u"0");
        else if (value > 255) dialog.setText(field, u"255");
    }
    updateNext(dialog);
}

// Checks the pressed choice and clears the other before recomputing Next.
void choose(DialogWindow& dialog, int radio) {
    dialog.setChecked(radio, true);
    dialog.setChecked(radio == repeatChart ? keepOutput : repeatChart, false);
    updateNext(dialog);
}

// The output is taken from the fields modulo 256, and the suggestion is no longer offered, so
// another chart starts from this output. keepOutput ends with IDOK and repeatChart with backCode.
void next(DialogWindow& dialog, WizardParams& params) {
    params.output = channelsColour(dialog, valueFields);
    params.offerSuggestion = false;
    if (dialog.isChecked(keepOutput)) dialog.end(IDOK);
    else if (dialog.isChecked(repeatChart)) dialog.end(backCode);
}

// The page's procedure, with the parameters it was opened with.
struct SelectPage {
    WizardParams* params = nullptr;
    bool operator()(DialogWindow& dialog, const DialogMessage& message);
};

bool SelectPage::operator()(DialogWindow& dialog, const DialogMessage& message) {
    if (message.event == DialogEvent::init) {
        params = static_cast<WizardParams*>(message.param);
        openPage(dialog, *params);
    } else if (message.event == DialogEvent::command) {
        switch (message.control) {
        case redValue:
        case greenValue:
        case blueValue:
            if (message.notification == EN_CHANGE) valueChanged(dialog, message.control);
            break;
        case repeatChart:
        case keepOutput: choose(dialog, message.control); break;
        case IDOK: next(dialog, *params); break;
        case IDCANCEL: dialog.end(IDCANCEL); break;
        default: break;
        }
    }
    return false;
}

}  // namespace

// Each call returns a new page object; its parameters are set at init.
DialogProc CHueMatchApp::SelectProc() { return SelectPage(); }
