#pragma once
// Dialog 106's inks: one bar per ink the IPP printer reports, in its own colour, named as the
// printer names it; the collector; the state with the common reasons in the user's language.
#include "platform/ports/Dialogs.h"

class InkMonitor;
class Language;

// `monitor` is an IppInkMonitor after a good refresh.
void showPrinterInks(qmx::DialogWindow& dialog, InkMonitor& monitor, Language& language);
