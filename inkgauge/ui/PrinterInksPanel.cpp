/*
 * Fills dialog 106 after a refresh from an IPP monitor. Each fixed bar and label slot is shown or
 * hidden according to how many inks the printer reported, and each shown slot gets its ink's
 * colour, level and name. A level below zero is drawn as an empty bar, and the label names it with
 * the language's text, falling back to levelText. The collector follows the same rule, and the
 * state line joins the printer state, each state reason and the printer's message.
 */
#include "ui/PrinterInksPanel.h"

#include <string_view>

#include "IppInkMonitor.h"
#include "language/Language.h"
#include "platform/ports/PrinterStatus.h"
#include "platform/ports/Text.h"
#include "ui/InkMonTemplates.h"
#include "ui/LevelLabel.h"

using namespace ink_monitor;

namespace {

// A label as the other dialogs show it ("Cyan:\n62%"), or with what the printer said instead of a level.
std::u16string label(const std::u16string& name, std::int32_t level, Language& language) {
    // A real level gives the usual text; for example, name "Cyan" with 62 gives "Cyan:\n62%". A
    // negative level is a code that only the text below can name.
    if (level >= 0) return levelLabel(name, level);
    // Only the some-remaining code has its own key; every other negative level shares the unknown
    // text. An empty translation falls back to levelText(level).
    const std::u16string text = language.getString(level == ipp_level::someRemaining ? u"level_some_remaining" : u"level_unknown");
    return levelLabel(name, text.empty() ? levelText(level) : text);
}

// The language key of a common state reason (its -error, -warning or -report suffix taken off).
const char16_t* reasonKey(std::string_view reason) {
    // Only the first matching suffix is removed, and only from a reason longer than that suffix.
    // So "media-jam-error" becomes "media-jam", while "-error" alone stays as it is.
    for (std::string_view suffix : {"-error", "-warning", "-report"})
        if (reason.size() > suffix.size() && reason.substr(reason.size() - suffix.size()) == suffix) {
            reason.remove_suffix(suffix.size());
            break;
        }
    struct Reason {
        std::string_view keyword;
        const char16_t* key;
    };
    static constexpr Reason reasons[] = {
        {"media-empty", u"reason_media_empty"},           {"media-needed", u"reason_media_empty"},
        {"media-jam", u"reason_media_jam"},               {"media-low", u"reason_media_low"},
        {"marker-supply-low", u"reason_ink_low"},         {"toner-low", u"reason_ink_low"},
        {"marker-supply-empty", u"reason_ink_empty"},     {"toner-empty", u"reason_ink_empty"},
        {"marker-waste-almost-full", u"reason_waste_almost_full"}, {"marker-waste-full", u"reason_waste_full"},
        {"cover-open", u"reason_cover_open"},             {"door-open", u"reason_cover_open"},
        {"offline", u"reason_offline"},                   {"shutdown", u"reason_offline"},
        {"paused", u"reason_paused"},
    };
    // The match is exact once the suffix is gone. A reason with no entry answers null, and
    // stateText then shows the keyword as the printer sent it.
    for (const Reason& r : reasons)
        if (r.keyword == reason) return r.key;
    return nullptr;
}

std::u16string stateText(IppInkMonitor& monitor, Language& language) {
    const std::int32_t state = monitor.printerState();
    // Any state other than idle or processing is shown as stopped.
    const char16_t* key = state == qmx::ippPrinterIdle         ? u"printer_state_idle"
                          : state == qmx::ippPrinterProcessing ? u"printer_state_printing"
                                                                 : u"printer_state_stopped";
    std::u16string text = language.getString(key);
    // Each reason adds a dash and its translated name, or the raw keyword converted from UTF-8
    // when it has no key or an empty translation. For example, a stopped printer with
    // "media-empty-error" gives the stopped text, a dash, then the text of reason_media_empty.
    for (const std::string& reason : monitor.stateReasons()) {
        const char16_t* reasonName = reasonKey(reason);
        std::u16string shown = reasonName ? language.getString(reasonName) : u"";
        text += u" \u2013 " + (shown.empty() ? qmx::fromUtf8(reason) : shown);
    }
    if (!monitor.stateMessage().empty()) text += u" (" + qmx::fromUtf8(monitor.stateMessage()) + u")";
    return text;
}

}  // namespace

void showPrinterInks(qmx::DialogWindow& dialog, InkMonitor& inkMonitor, Language& language) {
    // This downcast holds only because the caller passes an IppInkMonitor, as the header requires.
    auto& monitor = static_cast<IppInkMonitor&>(inkMonitor);
    const IppSupplies& supplies = monitor.supplies();
    for (int i = 0; i < maxPrinterInks; ++i) {
        // Slots past the reported count are hidden, and inks past the twelfth get no slot at all.
        const bool shown = static_cast<std::size_t>(i) < supplies.inks.size();
        dialog.show(firstPrinterInkBar + i, shown);
        dialog.show(firstPrinterInkLabel + i, shown);
        if (!shown) continue;
        const IppSupply& ink = supplies.inks[static_cast<std::size_t>(i)];
        dialog.setRange(firstPrinterInkBar + i, 0, 100);
        dialog.setBarColour(firstPrinterInkBar + i, ink.colour);
        // The bar never takes a negative code, while the label still says what that code means.
        dialog.setPosition(firstPrinterInkBar + i, ink.level > 0 ? ink.level : 0);
        dialog.setText(firstPrinterInkLabel + i, label(ink.name, ink.level, language));
    }
    const std::int32_t collector = monitor.getCollectorLevel();
    // The collector uses the same clamp and label rule as the inks, under the translated name
    // "collector".
    dialog.setPosition(collectorBar, collector > 0 ? collector : 0);
    dialog.setText(collectorLabel, label(language.getString(u"collector"), collector, language));
    dialog.setText(stateLine, stateText(monitor, language));
}
