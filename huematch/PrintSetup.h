#pragma once
// The print set-up that charts and palette sheets share: the printer's driver settings are fetched,
// marked as a chart job and given the mirror setting of the product's base preset; a device context
// made from them prints one document. The changed settings serve this job only.
#include <functional>

#include "platform/ports/Drawing.h"
#include "platform/ports/Result.h"
#include "platform/ports/Spooler.h"

class Product;

// Prints a document named `docName` on `printer` (only its name is read), `drawPages` drawing its
// pages and answering false when it could not draw them all. Every failure shows its message box.
// Answers S_OK when the document was drawn whole and printed (its end accepted by the queue) or the
// user cancelled it at its start, E_FAIL otherwise.
QMX4_EXPORT qmx::HRESULT printThroughDriver(Product& product, const qmx::PrinterInfo2& printer, qmx::wstring_view docName,
                                            const std::function<bool(qmx::DrawingContext&)>& drawPages);
