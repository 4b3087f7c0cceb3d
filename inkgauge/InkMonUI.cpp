#include "InkMonUI.h"

#include <algorithm>

#include "AficioInkMonitor.h"
#include "IppInkMonitor.h"
#include "MutohTFTPStatusMon.h"
#include "product/Product.h"
#include "ui/InkMonDialog.h"
#include "ui/InkMonTemplates.h"
#include "ui/PrinterInksPanel.h"
#include "language/Language.h"
#include "settings/GlobalSettings.h"

namespace {

// Colours of the inks' bars (0x00BBGGRR).
constexpr std::uint32_t cyan = 0xFFFF00, magenta = 0xFF00FF, black = 0x000000, yellow = 0x00FFFF;
constexpr std::uint32_t lightBlack = 0x3C3C3C, lightLightBlack = 0x6E6E6E, lightCyan = 0xFFFF64, lightMagenta = 0xFF64FF;

std::u16string printerOf(const InkMonParams& params) { return params.printerName ? params.printerName : u""; }

std::unique_ptr<InkMonitor> tftpMonitor(const InkMonParams& params) {
    return std::make_unique<MutohTFTPStatusMon>(printerOf(params));
}

std::unique_ptr<InkMonitor> statusLibraryMonitor(const InkMonParams& params) {
    return std::make_unique<AficioInkMonitor>(printerOf(params), params.product->getStatusMonRicohDLL());
}

std::unique_ptr<InkMonitor> ippMonitor(const InkMonParams& params) { return std::make_unique<IppInkMonitor>(printerOf(params)); }

// Dialog 101: the status library's supplies 1 cyan, 2 magenta, 3 yellow, 4 black.
InkMonDialog cmykDialog({
    {{1010, cyan, 1}, {1002, magenta, 2}, {1004, yellow, 3}, {1006, black, 4}},
    {{1003, u"cyan", 1}, {1001, u"magenta", 2}, {1009, u"yellow", 3}, {1005, u"black", 4}},
    false,
    statusLibraryMonitor,
});

// Dialog 102: two status-file slots per ink, black 1 and 2, cyan 3 and 4, magenta 5 and 6, yellow 7 and 8.
InkMonDialog dualCmykDialog({
    {{1006, black, 1}, {1024, black, 2}, {1010, cyan, 3}, {1012, cyan, 4},
     {1002, magenta, 5}, {1014, magenta, 6}, {1004, yellow, 7}, {1022, yellow, 8}},
    {{1005, u"black", 1, 2}, {1003, u"cyan", 3, 4}, {1001, u"magenta", 5, 6}, {1009, u"yellow", 7, 8}},
    true,
    tftpMonitor,
});

// Dialog 105: one status-file slot per ink, K C M Y LK LLK LC LM in slot order.
InkMonDialog proPhotoDialog({
    {{1006, black, 1}, {1010, cyan, 2}, {1002, magenta, 3}, {1004, yellow, 4},
     {1025, lightBlack, 5}, {1026, lightLightBlack, 6}, {1027, lightCyan, 7}, {1028, lightMagenta, 8}},
    {{1018, u"K", 1}, {1015, u"C", 2}, {1016, u"M", 3}, {1017, u"Y", 4},
     {1019, u"LK", 5}, {1020, u"LLK", 6}, {1021, u"LC", 7}, {1023, u"LM", 8}},
    true,
    tftpMonitor,
});

// Dialog 106: the inks as the IPP printer reports them.
InkMonDialog printerInksDialog({{}, {}, true, ippMonitor, showPrinterInks});

const InkMonDialog* dialogOfType(const std::u16string& type) {
    if (type == u"MutohTFTP") return &dualCmykDialog;
    if (type == u"MutohProPhoto") return &proPhotoDialog;
    if (type == u"AficioAPI") return &cmykDialog;
    return nullptr;
}

}  // namespace

std::vector<InkMonUI::InkName> InkMonUI::inkNames(const std::u16string& statusMonType) {
    std::vector<InkName> names;
    const InkMonDialog* dialog = dialogOfType(statusMonType);
    if (!dialog) return names;
    Language language;
    language.setLanguage(GlobalSettings().getLanguage());
    for (const InkLabel& label : dialog->layout().labels) {
        const std::u16string name = language.getString(label.key);
        if (!label.secondInk) {
            names.push_back({label.firstInk, name});
            continue;
        }
        names.push_back({label.firstInk, name + u" 1"});
        names.push_back({label.secondInk, name + u" 2"});
    }
    std::sort(names.begin(), names.end(), [](const InkName& a, const InkName& b) { return a.index < b.index; });
    return names;
}

bool InkMonUI::launchUI(InkMonParams* params) {
    // Without a product there is no status-monitor type: as for a type that matches nothing.
    if (!params || !params->product) return true;
    struct Kind {
        const char16_t* type;
        const qmx::DialogTemplate& (*dialog)();
        qmx::DialogProc proc;
        InkMonDialog& state;
    };
    const Kind kinds[] = {
        {u"MutohTFTP", dualCmykDialogTemplate, InkMonDualCMYKProc, dualCmykDialog},
        {u"MutohProPhoto", proPhotoDialogTemplate, InkMonProPhotoProc, proPhotoDialog},
        {u"AficioAPI", cmykDialogTemplate, InkMonCMYKProc, cmykDialog},
        {u"IPP", printerInksDialogTemplate, InkMonPrinterInksProc, printerInksDialog},
    };
    const std::u16string type = params->product->getStatusMonType();
    for (const Kind& kind : kinds) {
        if (type != kind.type) continue;
        std::intptr_t result = qmx::runDialog(kind.dialog(), params->parentWindow, kind.proc, params);
        kind.state.release();  // also when the dialog was closed from outside
        return result != qmx::IDCANCEL;
    }
    return true;
}

bool InkMonUI::InkMonCMYKProc(qmx::DialogWindow& dialog, const qmx::DialogMessage& message) {
    return cmykDialog.handle(dialog, message);
}

bool InkMonUI::InkMonDualCMYKProc(qmx::DialogWindow& dialog, const qmx::DialogMessage& message) {
    return dualCmykDialog.handle(dialog, message);
}

bool InkMonUI::InkMonProPhotoProc(qmx::DialogWindow& dialog, const qmx::DialogMessage& message) {
    return proPhotoDialog.handle(dialog, message);
}

bool InkMonUI::InkMonPrinterInksProc(qmx::DialogWindow& dialog, const qmx::DialogMessage& message) {
    return printerInksDialog.handle(dialog, message);
}
