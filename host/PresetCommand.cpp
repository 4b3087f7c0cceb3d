// qmx4 preset FILE: every setting and swatch of a preset file, for a person to read.
#include <functional>
#include <stdexcept>

#include "Preconditions.h"
#include "Command.h"
#include "Report.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

namespace {

// A numeric setting that the preset may leave out (the getters of some would add a default).
void optional(Preset& p, const char* label, const char16_t* element, const std::function<long long()>& read) {
    // The getter runs only when the element is present in the file, so a missing element shows as
    // (not set) and never as the getter's value.
    if (p.hasElement(element)) number(label, read);
    else row(label, std::u16string(u"(not set)"));
}

// Every value except the two file destinations, including one that is not listed, is shown as
// printer.
const char16_t* destinationName(Preset::destination d) {
    switch (d) {
    case Preset::dest_prn_file: return u"print file";
    case Preset::dest_bmp_file: return u"bitmap file";
    default: return u"printer";
    }
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("preset");
    // An empty name answers 2, like any other bad argument. loadPresetFile has already written its
    // own message when it returns null, so that case just answers 1.
    if (!filesNamed({args[0]})) return 2;
    std::unique_ptr<Preset> loaded = loadPresetFile(args[0]);
    if (!loaded) return 1;
    Preset& p = *loaded;

    qmx::printOut(u"\nPreset \"%ws\" of product %ws\n", p.getName(), p.getProductID());
    number("ID", [&] { return p.getID(); });
    // This is true only when the file's own folder is the user preset folder of the preset's
    // product, so the same preset stored anywhere else shows false.
    row("Yours to edit", isUserPreset(p, args[0]));

    heading("Printing");
    optional(p, "Paper source", u"paper_source", [&] { return p.getPaperSource(); });
    row("Paper type", p.getPaperType());
    row("Substrate", p.getSubstrate());
    row("Paper size", p.getPageSize());
    optional(p, "Roll width", u"roll_width", [&] { return p.getRollWidth(0); });
    row("Colour mode", p.getColorMode());
    row("Speed", p.getSpeed());
    row("Destination", std::u16string(destinationName(p.getDestination())));
    // Automatic is tested before manual, so a preset that answers both is shown as automatic.
    row("Cutter", std::u16string(p.isCutterAuto() ? u"automatic" : p.isCutterManual() ? u"manual" : u"(not set)"));
    // This uses the same presence test as optional, but the value is printed through row instead
    // of number.
    if (p.hasElement(u"RegMarks")) row("Registration marks", p.getRegMarks());
    else row("Registration marks", std::u16string(u"(not set)"));
    row("Mirror", p.isMirror());
    row("Step and repeat", p.isRepeat());
    row("Landscape", p.isLandscape());

    heading("Colour adjustments");
    optional(p, "Red", u"red_adjustment", [&] { return p.getRedAdj(); });
    optional(p, "Green", u"green_adjustment", [&] { return p.getGreenAdj(); });
    optional(p, "Blue", u"blue_adjustment", [&] { return p.getBlueAdj(); });
    optional(p, "Brightness", u"brightness_adjustment", [&] { return p.getBrightnessAdj(); });
    optional(p, "Contrast", u"contrast_adjustment", [&] { return p.getContrastAdj(); });
    optional(p, "Saturation", u"saturation_adjustment", [&] { return p.getSaturationAdj(); });

    heading("Swatches");
    // Counted once: each count walks the whole palette.
    const int swatches = p.getSwatchCount();
    qmx::printOut("  %d in the palette, %d enabled\n", swatches, p.getEnabledSwatchCount());
    // Indices start at 0 and are shown as given. Each row's input and output go through colorText,
    // so each colour appears both as decimal numbers and in hex.
    for (int i = 0; i < swatches; ++i) {
        qmx::printOut(u"  %3i  %-24ws %-8ws in %ws  out %ws\n", i, p.getSwatchName(i),
                      p.isSwatchEnabled(i) ? u"enabled" : u"off", colorText(p.getSwatchInput(i)),
                      colorText(p.getSwatchOutput(i)));
    }
    return 0;
}

RegisterCommand reg({"preset", "FILE", "show every setting and swatch of a preset file", run, true});

}  // namespace
