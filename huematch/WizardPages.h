#pragma once
// What the wizard's page procedures share: opening centred on the owner, texts from the language,
// and colours shown as or read from three decimal fields.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/ports/Dialogs.h"

class Language;

namespace wizard {

// The red, green and blue fields of a page.
struct ChannelFields {
    int red;
    int green;
    int blue;
};
constexpr ChannelFields valueFields{11972, 11974, 11973};

// Moves the page so that it is centred over its owner's window (the desktop without one).
void centreOnOwner(qmx::DialogWindow& dialog);

// Sets the caption and each control's text from the language.
void setTexts(qmx::DialogWindow& dialog, Language& language, const char16_t* captionKey,
              std::initializer_list<std::pair<int, const char16_t*>> controlKeys);

// Shows the colour's red, green and blue in decimal in the three fields.
void showChannels(qmx::DialogWindow& dialog, ChannelFields fields, std::uint32_t colour);
// The colour of the three fields, each leading number taken modulo 256 (at most `maxChars`
// characters of each field are read).
std::uint32_t channelsColour(qmx::DialogWindow& dialog, ChannelFields fields, std::size_t maxChars = 259);
// Paints a colour patch whole in the colour of the page's value fields.
void paintValueColour(qmx::DialogWindow& dialog, qmx::DialogCanvas& patch);

}  // namespace wizard
