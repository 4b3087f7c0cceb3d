/*
 * Runs the ink monitor dialog, with handle routing the window's init and command events to open,
 * refresh and close. open keeps the caller's parameters, builds the monitor from the layout, loads
 * the texts in the user's language and sets up the bars. It then sends itself a refresh command,
 * so the first readings arrive by the same path as a click. refresh fills the labels, bars and
 * state line from the monitor, or hands the whole display to the layout's own showPrinterInks. A
 * failed refresh and closing both release the monitor and language and end the dialog.
 */
#include "ui/InkMonDialog.h"

#include "InkMonitor.h"
#include "language/Language.h"
#include "platform/ports/Shell.h"
#include "product/Product.h"
#include "settings/GlobalSettings.h"
#include "ui/InkMonTemplates.h"
#include "ui/LevelLabel.h"

using namespace qmx;
using namespace ink_monitor;

namespace {

constexpr std::uint32_t collectorColour = 0x133960;

// Centres the dialog's window over its owner's, keeping its size (whole pixels, rounded down as
// integer division does).
void centreOverOwner(DialogWindow& dialog) {
    // With the owner at x 100 and 800 wide and the window 301 wide, x becomes 100 + 499 / 2 = 349;
    // a window larger than its owner is placed left of or above it.
    DialogRect owner = dialog.ownerRect();
    DialogRect window = dialog.windowRect();
    dialog.moveTo(owner.x + (owner.width - window.width) / 2, owner.y + (owner.height - window.height) / 2);
}

}  // namespace

InkMonDialog::InkMonDialog(InkMonLayout layout) : layout_(std::move(layout)) {}

InkMonDialog::~InkMonDialog() = default;

bool InkMonDialog::handle(DialogWindow& dialog, const DialogMessage& message) {
    if (message.event == DialogEvent::init) {
        open(dialog, static_cast<InkMonParams*>(message.param));
    } else if (message.event == DialogEvent::command) {
        switch (message.control) {
        case refreshButton: refresh(dialog); break;
        case inkShopButton:
            // params_ is set only by open, so this relies on the init event having come first.
            openWebAddress(nullptr, params_->product->getInkVendingURL(), SW_SHOWNORMAL);
            break;
        case IDOK:
        // The control's identifier becomes the dialog's result.
        case IDCANCEL: close(dialog, message.control); break;
        default: break;
        }
    }
    // False for every message, handled or not.
    return false;
}

void InkMonDialog::open(DialogWindow& dialog, InkMonParams* params) {
    params_ = params;
    dialog.setIcon(iconId);
    dialog.setBitmapFile(brandPicture, params_->product->getBrandGraphic());
    dialog.setBitmap(inkShopButton, inkShopBitmapId);
    centreOverOwner(dialog);

    // The layout builds the monitor, so the layout decides which monitor reads the levels.
    monitor_ = layout_.makeMonitor(*params_);
    language_ = std::make_unique<Language>();
    language_->setLanguage(GlobalSettings().getLanguage());

    dialog.setCaption(language_->getString(u"status_monitor"));
    dialog.setText(inkShopCaption, language_->getString(u"ink_vending_static_text"));
    for (const InkLabel& ink : layout_.labels) dialog.setText(ink.label, language_->getString(ink.key));
    dialog.setText(collectorLabel, language_->getString(u"collector"));
    dialog.setText(refreshButton, language_->getString(u"refresh"));
    dialog.setText(IDCANCEL, language_->getString(u"button_cancel"));

    for (const InkBar& ink : layout_.bars) {
        // Bars span 0 to 100, the range of the percentages the monitors return.
        dialog.setRange(ink.bar, 0, 100);
        dialog.setBarColour(ink.bar, ink.colour);
    }
    dialog.setRange(collectorBar, 0, 100);
    dialog.setBarColour(collectorBar, collectorColour);

    // The first refresh, before the dialog is first shown.
    dialog.sendCommand(refreshButton);
}

void InkMonDialog::refresh(DialogWindow& dialog) {
    if (!monitor_) return;
    // On failure the monitor and language are released and the dialog ends with refreshButton's
    // identifier as its result, which the caller can tell apart from OK or Cancel.
    if (!monitor_->refreshStatus()) {
        messageBox(dialog.handle(), language_->getString(u"ink_mon_error"), nullptr, MB_OK);
        release();
        dialog.end(refreshButton);
        return;
    }
    // A layout with its own showPrinterInks draws the levels itself; the labels, bars and state
    // line below are then left untouched.
    if (layout_.showPrinterInks) {
        layout_.showPrinterInks(dialog, *monitor_, *language_);
        return;
    }
    for (const InkLabel& ink : layout_.labels) {
        std::int32_t first = monitor_->getInkLevel(ink.firstInk);
        wstring name = language_->getString(ink.key);
        // A label with a second ink shows both levels; a secondInk of 0 means the label has one
        // ink.
        dialog.setText(ink.label, ink.secondInk ? levelLabel(name, first, monitor_->getInkLevel(ink.secondInk))
                                                : levelLabel(name, first));
    }
    // The collector level is read once and used for both its label and its bar.
    std::int32_t collector = monitor_->getCollectorLevel();
    dialog.setText(collectorLabel, levelLabel(language_->getString(u"collector"), collector));
    for (const InkBar& ink : layout_.bars) dialog.setPosition(ink.bar, monitor_->getInkLevel(ink.ink));
    dialog.setPosition(collectorBar, collector);
    if (layout_.showsState) dialog.setText(stateLine, monitor_->getPrinterStatus());
}

void InkMonDialog::close(DialogWindow& dialog, std::intptr_t result) {
    release();
    dialog.end(result);
}

void InkMonDialog::release() {
    // After release, refresh returns at once because monitor_ is empty.
    monitor_.reset();
    language_.reset();
}
