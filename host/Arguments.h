#pragma once
// Numbers and colours as a person types them on the command line.
#include <cstdint>
#include <string>

// A whole number of `base` from `low` to `high`, the whole text and nothing else.
bool parseInRange(const std::string& text, int& value, int low, int high, int base = 10);

// "R,G,B" with three numbers 0 to 255, or "#RRGGBB": a colour value (red in the low byte).
bool parseColor(const std::string& text, std::uint32_t& color);
// How a colour argument is written, for the line that refuses one.
inline constexpr const char* colorSyntax = "R,G,B (each 0 to 255) or #RRGGBB";
// parseColor for a command's colour argument; false after a line on standard error naming it.
bool readColorArgument(const std::string& text, std::uint32_t& color);

// The chart's steps by name, as the colour-match wizard offers them: "small" (chroma 1, lightness
// 1), "medium" (2, 1) or "large" (3, 2).
bool parseSteps(const std::string& text, int& chromaStep, int& lightnessStep);
