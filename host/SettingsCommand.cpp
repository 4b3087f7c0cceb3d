// qmx4 settings [--language ID] [--tooltips on|off] [--advanced-options on|off]: shows the
// per-machine settings every program of the suite shares, and changes them.
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include <fmt/chrono.h>

#include "Command.h"
#include "Preconditions.h"
#include "Report.h"
#include "platform/ports/Numbers.h"
#include "language/Language.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "settings/GlobalSettings.h"

namespace {

class ShownSettings : public GlobalSettings {
public:
    using GlobalSettings::GlobalSettings;
    using GlobalSettings::settingsPath;
};

std::optional<bool> onOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

std::u16string onOffText(bool b) { return b ? u"on" : u"off"; }

// "1765872000 (2025-12-16 08:00:00 UTC)"; a text that is no time is shown as it is.
std::u16string timeText(const std::u16string& stored) {
    try {
        // Read as the 64-bit number it is written as.
        std::time_t t = qmx::textToInt64(stored);
        return stored + qmx::fromUtf8(fmt::format(" ({:%Y-%m-%d %H:%M:%S} UTC)", fmt::gmtime(t)));
    } catch (const std::exception&) {
        return stored + u" (not a time)";
    }
}

// Whether a table for `id` is installed; the suite itself accepts any id and then finds no texts.
bool installed(const std::u16string& id) {
    Language language;
    std::vector<Language::langdesc> descs(static_cast<std::size_t>(language.getCount()));
    language.getLangDescs(descs.data());
    for (const Language::langdesc& d : descs)
        if (id == d.langId) return true;
    return false;
}

int run(const std::vector<std::string>& args) {
    std::optional<std::u16string> language;
    std::optional<bool> tooltips, advanced;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return usageError("settings");
        const std::string& value = args[i + 1];
        if (args[i] == "--language") {
            language = qmx::fromUtf8(value);
            continue;
        }
        if (args[i] != "--tooltips" && args[i] != "--advanced-options") return usageError("settings");
        if (!onOff(value)) {
            qmx::printErr("qmx4: %s takes on or off, not \"%s\"\n", args[i], value);
            return 2;
        }
        (args[i] == "--tooltips" ? tooltips : advanced) = onOff(value);
    }
    if (language && !machineReady()) return 1;
    if (language && !installed(*language)) {
        qmx::printErr(u"qmx4: there is no language table for \"%ws\" (see qmx4 languages)\n", *language);
        return 1;
    }

    const bool changed = language || tooltips || advanced;
    // A change holds the settings' lock from the read to the save: no other change is lost.
    ShownSettings settings(changed);
    if (settings.unreadable())
        qmx::printErr(u"qmx4: %ws is not well-formed XML: it is read as the defaults, and the next change replaces it\n",
                      settings.settingsPath);
    if (language) settings.setLanguage(*language);
    if (tooltips) settings.setTooltips(*tooltips);
    if (advanced) settings.setAdvancedOptions(*advanced);
    // Read before saving, so that the file holds every setting, defaults included.
    const std::u16string shownLanguage = settings.getLanguage();
    const bool shownTooltips = settings.getTooltips();
    const bool shownAdvanced = settings.getAdvancedOptions();
    if (changed && !settings.save()) {
        qmx::printErr(u"qmx4: the settings could not be written to %ws; nothing was changed\n", settings.settingsPath);
        return 1;
    }

    std::error_code ec;
    const bool onDisk = std::filesystem::exists(qmx::toUtf8(settings.settingsPath), ec);
    qmx::printOut(u"\nSettings %ws%ws\n", settings.settingsPath,
                  changed ? u" (saved)" : onDisk ? u"" : u" (not written yet: these are the defaults)");
    row("Language", shownLanguage);
    row("Tool tips", onOffText(shownTooltips));
    row("Advanced options", onOffText(shownAdvanced));
    row("Analytics", onOffText(settings.isAnalyticsOn()));
    const int checks = settings.getElementCount(u"last_update_check");
    for (int i = 0; i < checks; ++i)
        row(i == 0 ? "Update checks" : "", settings.getAttributeValue(u"last_update_check", i, u"product_id") + u"  " +
                                               timeText(settings.getValue(u"last_update_check", i)));
    return 0;
}

RegisterCommand reg({"settings", "[--language ID] [--tooltips on|off] [--advanced-options on|off]",
                     "show or change the per-machine settings", run});

}  // namespace
