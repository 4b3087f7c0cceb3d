#pragma once
// The ICU family as a plugin (libqmx4icu, loaded through platform/embedded/Plugin.h): locale names
// and case folding, for the commands that need them; programs link none of it.
#include "platform/ports/LocaleInfo.h"
#include "platform/ports/Text.h"

namespace qmx {

class IcuFamily {
public:
    virtual ~IcuFamily() = default;
    virtual LocaleInfo& locale() = 0;
    // The text with letter case folded away (Unicode full case folding): two names are the same
    // without regard to case exactly when their folded forms are equal.
    virtual wstring foldCase(wstring_view text) = 0;
};

// The plugin's file and its entry, which makes the family's adapters (the caller owns them).
inline constexpr char icuPluginFile[] = "libqmx4icu.so.4";
inline constexpr char icuPluginEntry[] = "qmx4IcuFamily";
using IcuPluginEntry = IcuFamily*();

}  // namespace qmx
