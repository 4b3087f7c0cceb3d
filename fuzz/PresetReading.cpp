/*
 * Calls every preset getter and discards the answers, so a fuzz target reaches all of them. The
 * number getters and swatch colours run inside try blocks that drop std::invalid_argument and
 * std::out_of_range; the rest run unguarded.
 */
#include "PresetReading.h"

#include <stdexcept>

#include "preset/Preset.h"

namespace qmx::fuzz {

void readPreset(Preset& p) {
    // A numeric setting that is no number raises the documented conversion exceptions.
    try {
        p.getID(), p.getPaperSource(), p.getRedAdj(), p.getGreenAdj(), p.getBlueAdj();
        p.getBrightnessAdj(), p.getContrastAdj(), p.getSaturationAdj(), p.isColorAdj();
        p.getDestination(), p.getRollWidth(1000);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    p.getName(), p.getSpeed(), p.isHighSpeed(), p.isHighQuality(), p.isAdvPhoto();
    p.isCutterAuto(), p.isCutterManual(), p.getPaperType(), p.getSubstrate(), p.getPageSize();
    p.getRegMarks(), p.isMirror(), p.isRepeat(), p.isLandscape(), p.getColorMode();
    for (int i = 0, n = p.getSwatchCount(); i < n; ++i) {
        p.getSwatchName(i), p.isSwatchEnabled(i);
        // Each swatch gets its own try block, so one unreadable swatch still lets the later ones
        // be read.
        try {
            p.getSwatchInput(i), p.getSwatchOutput(i);
        } catch (const std::invalid_argument&) {
        } catch (const std::out_of_range&) {
        }
    }
    p.getEnabledSwatchCount();
    // Both overloads are called, one with a number and one with a name.
    p.isSwatchInPalette(0x0000FFu);
    p.isSwatchInPalette(u"Red");
}

}  // namespace qmx::fuzz
