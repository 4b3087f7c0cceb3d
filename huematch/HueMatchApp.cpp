// The wizard's page sequence.
#include "HueMatchApp.h"

#include "WizardTemplates.h"

using namespace qmx;
using namespace wizard;

namespace {

// A page's result: IDOK, IDCANCEL, the back code, or -1 when it could not be shown (a page of
// another wizard is open: each page is one of a kind).
std::intptr_t showPage(const DialogTemplate& page, DialogProc proc, WizardParams* params) {
    return runDialog(page, params->owner, std::move(proc), params);
}

// Cancel ends the wizard; so does a page that cannot be shown, which no user answered.
bool stops(std::intptr_t result) { return result == IDCANCEL || result < 0; }

}  // namespace

bool CHueMatchApp::Wizard(WizardParams* params) {
    if (!params || !params->language) return false;
    if (stops(showPage(inputPageTemplate(), InputColorProc(), params))) return false;
    for (;;) {
        std::intptr_t chart = showPage(chartPageTemplate(), PrintChartProc(), params);
        if (stops(chart)) return false;
        if (chart == backCode) {
            if (stops(showPage(inputPageTemplate(), InputColorProc(), params))) return false;
            continue;
        }
        if (stops(showPage(pressPageTemplate(), PressProc(), params))) return false;
        std::intptr_t select = showPage(selectPageTemplate(), SelectProc(), params);
        if (stops(select)) return false;
        if (select != backCode) break;  // kept: on to the summary
    }
    return !stops(showPage(summaryPageTemplate(), FinishProc(), params));
}
