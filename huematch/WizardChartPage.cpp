// Page 2 of the wizard: the chart around the starting colour (the output so far, or the suggestion
// from the product's ICC profile), previewed live and printed through the printer's driver.
#include "ColorChart.h"
#include "HueMatchApp.h"
#include "WizardPages.h"
#include "WizardTemplates.h"
#include "language/Language.h"

using namespace qmx;
using namespace wizard;

namespace {

struct Steps {
    int chroma;
    int lightness;
};

Steps selectedSteps(DialogWindow& dialog) {
    if (dialog.isChecked(smallStep)) return {1, 1};
    if (dialog.isChecked(largeStep)) return {3, 2};
    return {2, 1};
}

// The page's procedure, with the parameters it was opened with.
class ChartPage {
public:
    bool operator()(DialogWindow& dialog, const DialogMessage& message);

private:
    std::uint32_t startingColour(DialogWindow& dialog) const;
    void showStart(DialogWindow& dialog);
    void openPage(DialogWindow& dialog, WizardParams* opened);
    void paintPreview(DialogWindow& dialog, DialogCanvas& canvas);
    void print(DialogWindow& dialog);
    void leave(DialogWindow& dialog, int result);

    WizardParams* params_ = nullptr;
    std::uint32_t suggestion_ = 0;  // computed once when the page opens: `input` does not change here
};

std::uint32_t ChartPage::startingColour(DialogWindow& dialog) const {
    return dialog.isChecked(suggested) ? suggestion_ : params_->output;
}

// The page text and the starting colour's labels follow SUGGESTED.
void ChartPage::showStart(DialogWindow& dialog) {
    Language& language = *params_->language;
    wstring text = dialog.isChecked(suggested) ? language.getString(u"wizard_colorchart_text1") : wstring();
    dialog.setText(pageText, text + language.getString(u"wizard_colorchart_text2"));
    showChannels(dialog, valueFields, startingColour(dialog));
}

void ChartPage::openPage(DialogWindow& dialog, WizardParams* opened) {
    params_ = opened;
    suggestion_ = params_->offerSuggestion ? CHueMatchApp::getSuggestedOutput(params_->input, params_->product, params_->preset)
                                         : params_->output;
    centreOnOwner(dialog);
    dialog.setChecked(mediumStep, true);
    setTexts(dialog, *params_->language, u"wizard_colorchart_pane_title",
             {{IDOK, u"button_next"}, {IDCANCEL, u"button_cancel"}, {startingColourGroup, u"wizard_colorchart_startingcolor"},
              {smallStep, u"wizard_colorchart_small_increment"}, {mediumStep, u"wizard_colorchart_medium_increment"},
              {largeStep, u"wizard_colorchart_large_increment"}, {incrementGroup, u"wizard_colorchart_increment"},
              {printChart, u"button_print"}, {suggested, u"suggested"}});
    dialog.enable(IDOK, params_->outputKnown);
    dialog.setChecked(suggested, params_->offerSuggestion && !params_->outputKnown);
    dialog.show(suggested, params_->offerSuggestion);
    showStart(dialog);
}

void ChartPage::paintPreview(DialogWindow& dialog, DialogCanvas& canvas) {
    canvas.fillRect({1, 1, canvas.width() - 2, canvas.height() - 2}, rgb(255, 255, 255));  // the page, inside the frame
    Steps steps = selectedSteps(dialog);
    ColorChart chart;
    chart.PrintColorChart(startingColour(dialog), steps.chroma, steps.lightness, canvas.drawing(), params_->product,
                          params_->preset, canvas.width(), canvas.height());
}

// Printing failures are told by the print set-up itself: the page goes on either way.
void ChartPage::print(DialogWindow& dialog) {
    PrinterInfo2 info;  // a printer that cannot be read leaves no name: the print set-up says so
    if (params_->printer) params_->printer->getPrinter(info);
    Steps steps = selectedSteps(dialog);
    ColorChart chart;
    chart.Print(startingColour(dialog), steps.chroma, steps.lightness, params_->product, params_->preset, &info);
    dialog.enable(IDOK, true);
    params_->outputKnown = false;
}

void ChartPage::leave(DialogWindow& dialog, int result) {
    if (dialog.isChecked(suggested)) params_->output = suggestion_;
    dialog.end(result);
}

bool ChartPage::operator()(DialogWindow& dialog, const DialogMessage& message) {
    switch (message.event) {
    case DialogEvent::init: openPage(dialog, static_cast<WizardParams*>(message.param)); break;
    case DialogEvent::command:
        switch (message.control) {
        case smallStep:
        case mediumStep:
        case largeStep: dialog.redraw(preview); break;
        case suggested:
            showStart(dialog);
            dialog.redraw(preview);
            break;
        case printChart: print(dialog); break;
        case IDOK:
        case IDCANCEL:
        case backCode: leave(dialog, message.control); break;
        default: break;
        }
        break;
    case DialogEvent::paint:
        if (message.control == preview) paintPreview(dialog, *message.canvas);
        break;
    default: break;
    }
    return false;
}

}  // namespace

DialogProc CHueMatchApp::PrintChartProc() { return ChartPage(); }
