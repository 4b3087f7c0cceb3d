#pragma once
// The text of an ink monitor label: the ink's name, a colon, a line break and its level or levels,
// in a buffer of 50 wide characters.
#include <cstdint>

#include "platform/ports/Text.h"

constexpr std::size_t levelLabelBuffer = 50;

// "NAME:\nL%" for one level, "NAME:\nL1%  L2%" for two. A name too long for the buffer is cut,
// never the levels: it keeps as many whole characters as fit, followed by "…".
qmx::wstring levelLabel(qmx::wstring_view name, std::int32_t level);
qmx::wstring levelLabel(qmx::wstring_view name, std::int32_t first, std::int32_t second);
// "NAME:\nTEXT" for a level given as text ("12 %", "unknown"), cut the same way.
qmx::wstring levelLabel(qmx::wstring_view name, qmx::wstring_view level);
