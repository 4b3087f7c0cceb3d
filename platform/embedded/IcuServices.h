#pragma once
// What the embedded machine asks of ICU, from the ICU plugin, loaded when first asked.
#include "platform/ports/LocaleInfo.h"
#include "platform/ports/Text.h"

namespace qmx {

// The locale port's adapter: ICU's answer (IcuLocaleInfo); no name when the plugin is missing.
class QMX4_EXPORT PluginLocaleInfo : public LocaleInfo {
public:
    int isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) override;
};

// The text with letter case folded away (see IcuFamily::foldCase); text of ASCII letters only is
// folded here without loading ICU. Unchanged when the plugin is missing.
wstring foldCase(wstring_view text);

}  // namespace qmx
