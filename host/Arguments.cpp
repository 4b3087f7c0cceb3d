/*
 * Turns command-line text into bounded integers, colours packed with red in the low byte, and
 * named chart step sizes. parseColor checks each channel through parseInRange, and
 * readColorArgument wraps parseColor with an error line for commands.
 */
#include "Arguments.h"


#include "platform/ports/Console.h"
#include "platform/ports/Numbers.h"

// value is written whenever the text parses, even out of range, so a false answer may still have
// changed it.
bool parseInRange(const std::string& text, int& value, int low, int high, int base) {
    std::optional<int> n = qmx::parseInt(text, base);
    if (n) value = *n;
    return n && *n >= low && *n <= high;
}

bool parseColor(const std::string& text, std::uint32_t& color) {
    int channel[3];
    if (text.size() == 7 && text[0] == '#') {
        for (int c = 0; c < 3; ++c)
            if (!parseInRange(text.substr(1 + 2 * c, 2), channel[c], 0, 255, 16)) return false;
    } else {
        // second is npos when there is no first comma, so one test covers both missing commas;
        // e.g. "10,20,30" gives first 2, second 5.
        std::size_t first = text.find(','), second = first == std::string::npos ? first : text.find(',', first + 1);
        if (second == std::string::npos || !parseInRange(text.substr(0, first), channel[0], 0, 255) ||
            !parseInRange(text.substr(first + 1, second - first - 1), channel[1], 0, 255) ||
            !parseInRange(text.substr(second + 1), channel[2], 0, 255))
            return false;
    }
    // e.g. 255,128,0 packs to 0x0080FF.
    color = static_cast<std::uint32_t>(channel[0] | channel[1] << 8 | channel[2] << 16);
    return true;
}

bool parseSteps(const std::string& text, int& chromaStep, int& lightnessStep) {
    struct Steps {
        const char* name;
        int chroma, lightness;
    };
    for (const Steps& s : {Steps{"small", 1, 1}, Steps{"medium", 2, 1}, Steps{"large", 3, 2}}) {
        if (text != s.name) continue;
        chromaStep = s.chroma;
        lightnessStep = s.lightness;
        return true;
    }
    return false;
}

bool readColorArgument(const std::string& text, std::uint32_t& color) {
    if (parseColor(text, color)) return true;
    qmx::printErr("qmx4: \"%s\" is no colour: %s\n", text, colorSyntax);
    return false;
}
