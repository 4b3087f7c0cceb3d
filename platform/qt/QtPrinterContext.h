#pragma once
// A printer's device context: each document is drawn into a PDF in memory with QPdfWriter, on the
// paper the driver settings name (A4 when they name none) less the printer's unprintable margins,
// and handed to the printer's queue through the spooler port when it ends: one job with the
// document's name and data type and the settings the context was made with. A printer on the
// print-to-file port ("FILE:") asks for an output file instead; without an answer the document
// does not start (ERROR_CANCELLED).
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ports/Spooler.h"
#include "platform/qt/QtPainterContext.h"

namespace qmx {

// Asks where a document of that name is to be written; none when the user cancelled.
using OutputPrompt = std::function<std::optional<wstring>(wstring_view documentName)>;

class QtPrinterContext : public QtPainterContext {
public:
    // The unprintable edges of the page, in millimetres: A4 leaves 203 × 289 mm to draw on.
    static constexpr double sideMarginMm = 3.5;
    static constexpr double edgeMarginMm = 4.0;

    QtPrinterContext(wstring printerName, std::vector<std::uint8_t> settings, OutputPrompt prompt);
    ~QtPrinterContext() override;

    int deviceCaps(int index) override;
    int startDoc(const DrawDocInfo& doc) override;
    std::uint32_t lastError() override { return lastError_; }
    int endDoc() override;
    int startPage() override;
    int endPage() override;

private:
    int fail(std::uint32_t error);
    // Hands the finished PDF to the queue, or to the output file.
    bool deliver(const QByteArray& pdf);

    const wstring printerName_;
    const std::vector<std::uint8_t> settings_;
    const OutputPrompt prompt_;
    std::uint32_t lastError_ = 0;

    // The open document, if any.
    QByteArray pdf_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    std::unique_ptr<PrinterHandle> printer_;  // null when the document goes to a file
    wstring outputFile_;
    int pages_ = 0;
    bool spoolerFailed_ = false;  // a page of this document was refused by the queue
};

}  // namespace qmx
