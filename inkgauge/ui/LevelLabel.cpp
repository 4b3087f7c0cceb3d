#include "ui/LevelLabel.h"

#include "platform/ports/Format.h"

namespace {

// `name` and `levels` joined within the buffer (its last place is the terminator).
qmx::wstring fit(qmx::wstring_view name, const qmx::wstring& levels) {
    constexpr std::size_t room = levelLabelBuffer - 1;
    if (name.size() + levels.size() <= room) return qmx::wstring(name) + levels;
    std::size_t keep = room - levels.size() - 1;  // one place for the ellipsis
    // A surrogate pair is kept whole or not at all.
    if (keep > 0 && name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) --keep;
    return qmx::wstring(name.substr(0, keep)) + u'\u2026' + levels;
}

}  // namespace

qmx::wstring levelLabel(qmx::wstring_view name, std::int32_t level) { return fit(name, qmx::wformat(u":\n%i%%", level)); }

qmx::wstring levelLabel(qmx::wstring_view name, std::int32_t first, std::int32_t second) {
    return fit(name, qmx::wformat(u":\n%i%%  %i%%", first, second));
}

qmx::wstring levelLabel(qmx::wstring_view name, qmx::wstring_view level) { return fit(name, u":\n" + qmx::wstring(level)); }
