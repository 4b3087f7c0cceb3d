#include "InkMonUI.h"

#include <algorithm>
#include <memory>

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
const InkMonLayout cmykLayout{
    {{1010, cyan, 1}, {1002, magenta, 2}, {1004, yellow, 3}, {1006, black, 4}},
    {{1003, u"cyan", 1}, {1001, u"magenta", 2}, {1009, u"yellow", 3}, {1005, u"black", 4}},
    false,
    statusLibraryMonitor,
};

// Dialog 102: two status-file slots per ink, black 1 and 2, cyan 3 and 4, magenta 5 and 6, yellow 7 and 8.
const InkMonLayout dualCmykLayout{
    {{1006, black, 1}, {1024, black, 2}, {1010, cyan, 3}, {1012, cyan, 4},
     {1002, magenta, 5}, {1014, magenta, 6}, {1004, yellow, 7}, {1022, yellow, 8}},
    {{1005, u"black", 1, 2}, {1003, u"cyan", 3, 4}, {1001, u"magenta", 5, 6}, {1009, u"yellow", 7, 8}},
    true,
    tftpMonitor,
};

// Dialog 105: one status-file slot per ink, K C M Y LK LLK LC LM in slot order.
const InkMonLayout proPhotoLayout{
    {{1006, black, 1}, {1010, cyan, 2}, {1002, magenta, 3}, {1004, yellow, 4},
     {1025, lightBlack, 5}, {1026, lightLightBlack, 6}, {1027, lightCyan, 7}, {1028, lightMagenta, 8}},
    {{1018, u"K", 1}, {1015, u"C", 2}, {1016, u"M", 3}, {1017, u"Y", 4},
     {1019, u"LK", 5}, {1020, u"LLK", 6}, {1021, u"LC", 7}, {1023, u"LM", 8}},
    true,
    tftpMonitor,
};

// A procedure with a dialog state of its own, which lives as long as the adapter holds the
// procedure: the monitor and the language are let go when the dialog ends, however it ends.
qmx::DialogProc procedureOf(const InkMonLayout& layout) {
    auto state = std::make_shared<InkMonDialog>(layout);
    return [state](qmx::DialogWindow& dialog, const qmx::DialogMessage& message) { return state->handle(dialog, message); };
}

// Dialog 106: the inks as the IPP printer reports them.
const InkMonLayout printerInksLayout{{}, {}, true, ippMonitor, showPrinterInks};

const InkMonLayout* layoutOfType(const std::u16string& type) {
    if (type == u"MutohTFTP") return &dualCmykLayout;
    if (type == u"MutohProPhoto") return &proPhotoLayout;
    if (type == u"AficioAPI") return &cmykLayout;
    return nullptr;
}

}  // namespace

std::vector<InkMonUI::InkName> InkMonUI::inkNames(const std::u16string& statusMonType) {
    std::vector<InkName> names;
    const InkMonLayout* layout = layoutOfType(statusMonType);
    if (!layout) return names;
    Language language;
    language.setLanguage(GlobalSettings().getLanguage());
    for (const InkLabel& label : layout->labels) {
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
        qmx::DialogProc (*proc)();
    };
    const Kind kinds[] = {
        {u"MutohTFTP", dualCmykDialogTemplate, InkMonDualCMYKProc},
        {u"MutohProPhoto", proPhotoDialogTemplate, InkMonProPhotoProc},
        {u"AficioAPI", cmykDialogTemplate, InkMonCMYKProc},
        {u"IPP", printerInksDialogTemplate, InkMonPrinterInksProc},
    };
    const std::u16string type = params->product->getStatusMonType();
    for (const Kind& kind : kinds) {
        if (type != kind.type) continue;
        // -1 also when a dialog of the kind is open already (one at a time, by its template).
        return qmx::runDialog(kind.dialog(), params->parentWindow, kind.proc(), params) != qmx::IDCANCEL;
    }
    return true;
}

qmx::DialogProc InkMonUI::InkMonCMYKProc() { return procedureOf(cmykLayout); }

qmx::DialogProc InkMonUI::InkMonDualCMYKProc() { return procedureOf(dualCmykLayout); }

qmx::DialogProc InkMonUI::InkMonProPhotoProc() { return procedureOf(proPhotoLayout); }

qmx::DialogProc InkMonUI::InkMonPrinterInksProc() { return procedureOf(printerInksLayout); }
