#pragma once
// What the ink monitor procedures share: opening, refresh, ink shop and closing, driven by a
// layout that names each dialog's bars, labels and monitor. Each opened dialog's procedure owns one
// InkMonDialog, which holds its parameters, monitor and language while the dialog is open.
#include <cstdint>
#include <memory>
#include <vector>

#include "InkMonParams.h"
#include "platform/ports/Dialogs.h"

class InkMonitor;
class Language;

// One bar: its control, colour (0x00BBGGRR) and the monitor's ink index it shows.
struct InkBar {
    int bar;
    std::uint32_t colour;
    int ink;
};

// One label: its control, the language key of the ink's name and the ink indices whose levels it
// shows (one, or two for an ink of two slots; secondInk 0: none).
struct InkLabel {
    int label;
    const char16_t* key;
    int firstInk;
    int secondInk = 0;
};

struct InkMonLayout {
    std::vector<InkBar> bars;
    std::vector<InkLabel> labels;
    bool showsState;  // the state line 1013
    std::unique_ptr<InkMonitor> (*makeMonitor)(const InkMonParams& params);
    // For inks the printer names itself (no fixed bars or labels): shows them, the collector and
    // the state after each good refresh.
    void (*showPrinterInks)(qmx::DialogWindow& dialog, InkMonitor& monitor, Language& language) = nullptr;
};

class InkMonDialog {
public:
    explicit InkMonDialog(InkMonLayout layout);
    ~InkMonDialog();
    InkMonDialog(const InkMonDialog&) = delete;
    InkMonDialog& operator=(const InkMonDialog&) = delete;

    // The procedure's work; answers false, so the platform keeps its default handling.
    bool handle(qmx::DialogWindow& dialog, const qmx::DialogMessage& message);
private:
    // Lets go of the monitor and the language (when the dialog is closed, and when this ends).
    void release();
    void open(qmx::DialogWindow& dialog, InkMonParams* params);
    void refresh(qmx::DialogWindow& dialog);
    void close(qmx::DialogWindow& dialog, std::intptr_t result);

    InkMonLayout layout_;
    InkMonParams* params_ = nullptr;
    std::unique_ptr<InkMonitor> monitor_;
    std::unique_ptr<Language> language_;
};
