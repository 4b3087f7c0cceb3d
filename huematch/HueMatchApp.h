#pragma once
// The colour-match wizard: five modal pages that lead from the colour to replace, through printed
// charts of variations around a starting colour, to the output colour the user picked by eye.
#include <cstdint>
#include <vector>

#include "WizardParams.h"
#include "platform/ports/Dialogs.h"

class QMX4_EXPORT CHueMatchApp {
public:
    // Runs the pages in turn; true when the summary is closed with anything but Cancel. `params`
    // then holds the new input, output and name; the host stores the swatch itself.
    bool Wizard(WizardParams* params);

    // The page procedures, one made for each showing of its page: it keeps the WizardParams it is
    // opened with (and what the page works out) in itself, for that page alone.
    static qmx::DialogProc InputColorProc();
    static qmx::DialogProc PrintChartProc();
    static qmx::DialogProc PressProc();
    static qmx::DialogProc SelectProc();
    static qmx::DialogProc FinishProc();

    // The device colour the output profile of the preset's configuration gives an sRGB colour,
    // perceptual intent; the colour itself when there is no configuration, profile or transform.
    static std::uint32_t getSuggestedOutput(std::uint32_t color, Product* product, Preset* preset);
    // The same for many colours at once (the profile is read and the transform made once).
    static std::vector<std::uint32_t> getSuggestedOutputs(std::vector<std::uint32_t> colors, Product* product,
                                                          Preset* preset);
};
