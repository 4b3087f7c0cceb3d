#pragma once
// The ink monitor dialogs: one modal dialog per kind of status monitor, chosen by the product's
// status-monitor type. Each shows a vertical bar and a label per ink and for the waste collector,
// the brand picture, an ink-shop button and, for the TFTP and IPP printers, the printer's state.
#include <string>
#include <vector>

#include "InkMonParams.h"
#include "platform/ports/Dialogs.h"

class QMX4_EXPORT InkMonUI {
public:
    InkMonUI() = default;
    InkMonUI(const InkMonUI&) = default;
    InkMonUI& operator=(const InkMonUI&) = default;

    // Opens the dialog of the product's status-monitor type (exactly "MutohTFTP": dialog 102,
    // "MutohProPhoto": 105, "AficioAPI": 101, "IPP": 106) over params->parentWindow and waits for it to end.
    // False when it was closed with the cancel command; true otherwise: after a failed refresh,
    // and when the type is none of the four or a dialog of that kind is open already (no dialog is
    // shown: one of each kind at a time).
    bool launchUI(InkMonParams* params);

    // The procedures of dialogs 101 (four inks), 102 (four inks of two slots) and 105 (eight inks),
    // one made for each opening: it holds that dialog's parameters, monitor and language itself.
    static qmx::DialogProc InkMonCMYKProc();
    static qmx::DialogProc InkMonDualCMYKProc();
    static qmx::DialogProc InkMonProPhotoProc();
    // Dialog 106: as many inks as the IPP printer reports, up to twelve.
    static qmx::DialogProc InkMonPrinterInksProc();

    // The monitor's ink indices with the names the dialog of a status-monitor type gives them, in
    // the user's language ("Black 1", "Black 2" for the two slots of an ink); none for a type
    // whose inks the printer names itself (IPP) or that has no dialog.
    struct InkName {
        int index;
        std::u16string name;
    };
    static std::vector<InkName> inkNames(const std::u16string& statusMonType);
};
