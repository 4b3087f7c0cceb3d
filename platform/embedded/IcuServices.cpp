#include "platform/embedded/IcuServices.h"

#include <algorithm>
#include <memory>

#include "platform/embedded/Plugin.h"
#include "platform/icu/IcuPlugin.h"

namespace qmx {

namespace {

// The plugin's adapters, loaded once for the process; null when it is missing (said once).
IcuFamily* icu() {
    static const std::unique_ptr<IcuFamily> family = [] {
        auto* make = pluginFunction<IcuPluginEntry>(icuPluginFile, icuPluginEntry);
        return std::unique_ptr<IcuFamily>(make ? make() : nullptr);
    }();
    return family.get();
}

}  // namespace

int PluginLocaleInfo::isoLanguageName(std::uint32_t lcid, char16_t* buffer, int bufferChars) {
    IcuFamily* family = icu();
    return family ? family->locale().isoLanguageName(lcid, buffer, bufferChars) : 0;
}

wstring foldCase(wstring_view text) {
    // ASCII letters fold to their lower case and nothing else in ASCII changes.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        wstring out(text);
        for (char16_t& c : out)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
        return out;
    }
    IcuFamily* family = icu();
    return family ? family->foldCase(text) : wstring(text);
}

}  // namespace qmx
