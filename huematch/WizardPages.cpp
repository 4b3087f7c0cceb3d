/*
 * Shared helpers for the page procedures: centring a page over its owner, setting texts from the
 * language, and moving a colour into and out of three decimal fields. paintValueColour reads the
 * fields back, so a patch shows what is typed.
 */
#include "WizardPages.h"


#include "language/Language.h"
#include "platform/ports/Format.h"
#include "platform/ports/Numbers.h"

using namespace qmx;

namespace wizard {

void centreOnOwner(DialogWindow& dialog) {
    DialogRect owner = dialog.ownerRect();
    DialogRect window = dialog.windowRect();
    // Integer halves: an owner 800 wide at x 100 and a window 300 wide put the window at x 350.
    dialog.moveTo(owner.x + (owner.width - window.width) / 2, owner.y + (owner.height - window.height) / 2);
}

void setTexts(DialogWindow& dialog, Language& language, const char16_t* captionKey,
              std::initializer_list<std::pair<int, const char16_t*>> controlKeys) {
    dialog.setCaption(language.getString(captionKey));
    for (const auto& [control, key] : controlKeys) dialog.setText(control, language.getString(key));
}

void showChannels(DialogWindow& dialog, ChannelFields fields, std::uint32_t colour) {
    dialog.setText(fields.red, wformat(u"%d", redOf(colour)));
    dialog.setText(fields.green, wformat(u"%d", greenOf(colour)));
    dialog.setText(fields.blue, wformat(u"%d", blueOf(colour)));
}

std::uint32_t channelsColour(DialogWindow& dialog, ChannelFields fields, std::size_t maxChars) {
    // Masking keeps the low byte, so a field reading 300 gives 44.
    auto channel = [&](int field) { return static_cast<int>(leadingNumber(dialog.text(field).substr(0, maxChars)) & 0xFF); };
    return rgb(channel(fields.red), channel(fields.green), channel(fields.blue));
}

void paintValueColour(qmx::DialogWindow& dialog, qmx::DialogCanvas& patch) {
    patch.fillRect({0, 0, patch.width(), patch.height()}, channelsColour(dialog, valueFields));
}

}  // namespace wizard
