#include "platform/qt/QtPrinterContext.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>

#include "platform/ports/DriverSettings.h"
#include "platform/ports/Files.h"

namespace qmx {

namespace {

// The print-to-file port: its documents go to a file the user names.
constexpr char16_t fileOutputPort[] = u"FILE:";

// Bytes go to the queue in pieces of this size.
constexpr qsizetype chunkBytes = 64 * 1024;

QPageLayout pageLayoutOf(std::span<const std::uint8_t> settings) {
    PaperSize paper = paperOf(settings);
    QPageSize size(QSizeF(paper.width / 10.0, paper.length / 10.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    QMarginsF margins(QtPrinterContext::sideMarginMm, QtPrinterContext::edgeMarginMm, QtPrinterContext::sideMarginMm,
                      QtPrinterContext::edgeMarginMm);
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

}  // namespace

QtPrinterContext::QtPrinterContext(wstring printerName, std::vector<std::uint8_t> settings, OutputPrompt prompt)
    : QtPainterContext(nullptr), printerName_(std::move(printerName)), settings_(std::move(settings)), prompt_(std::move(prompt)) {}

QtPrinterContext::~QtPrinterContext() {
    // A document never ended is dropped: nothing reaches the queue but what was started.
    if (painter_.isActive()) painter_.end();
}

int QtPrinterContext::deviceCaps(int index) {
    if (index == HORZSIZE || index == VERTSIZE) {
        QRectF area = pageLayoutOf(settings_).paintRect(QPageLayout::Millimeter);
        return static_cast<int>(std::lround(index == HORZSIZE ? area.width() : area.height()));
    }
    return QtPainterContext::deviceCaps(index);
}

int QtPrinterContext::fail(std::uint32_t error) {
    lastError_ = error;
    printer_.reset();
    writer_.reset();
    return 0;
}

int QtPrinterContext::startDoc(const DrawDocInfo& doc) {
    if (writer_) return fail(ERROR_GEN_FAILURE);  // one document at a time
    auto printer = SpoolerPort::current().openPrinter(printerName_);
    PrinterInfo2 info;
    if (!printer || !printer->getPrinter(info)) return fail(ERROR_INVALID_PRINTER_NAME);

    outputFile_ = doc.output;
    if (outputFile_.empty() && info.portName == fileOutputPort) {
        std::optional<wstring> answer = prompt_ ? prompt_(doc.docName) : std::nullopt;
        if (!answer || answer->empty()) return fail(ERROR_CANCELLED);
        outputFile_ = *answer;
    }
    int job = 1;
    if (outputFile_.empty()) {
        DocInfo1 spooled{doc.docName, doc.dataType, settings_};
        job = static_cast<int>(printer->startDocPrinter(spooled));
        if (job <= 0) return fail(ERROR_GEN_FAILURE);
        printer_ = std::move(printer);
    }

    pdf_.clear();
    buffer_.setBuffer(&pdf_);
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setTitle(QString::fromStdU16String(doc.docName));
    writer_->setCreator(QStringLiteral("QMX4"));
    writer_->setPageLayout(pageLayoutOf(settings_));
    pages_ = 0;
    spoolerFailed_ = false;
    lastError_ = 0;
    return job;
}

int QtPrinterContext::startPage() {
    if (!writer_) return 0;
    // The writer opens on its first page; each later one is a new page of the same document.
    if (pages_ == 0 ? !painter_.begin(writer_.get()) : !writer_->newPage()) return 0;
    if (pages_ == 0) {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
        setPainter(&painter_);
    }
    ++pages_;
    if (printer_ && !printer_->startPagePrinter()) spoolerFailed_ = true;
    return 1;
}

int QtPrinterContext::endPage() {
    if (!writer_ || pages_ == 0) return 0;
    if (printer_ && !printer_->endPagePrinter()) spoolerFailed_ = true;
    return 1;
}

int QtPrinterContext::endDoc() {
    if (!writer_) return 0;
    // A document without a page still makes a PDF of one empty page.
    if (painter_.isActive()) painter_.end();
    else if (QPainter blank; blank.begin(writer_.get())) blank.end();
    setPainter(nullptr);
    writer_.reset();
    buffer_.close();
    // A page the queue refused fails the document, whatever the end of it says.
    bool delivered = deliver(pdf_) && !spoolerFailed_;
    printer_.reset();
    pdf_.clear();
    if (delivered) return 1;
    lastError_ = ERROR_GEN_FAILURE;
    return 0;
}

bool QtPrinterContext::deliver(const QByteArray& pdf) {
    if (!printer_)
        return FilesPort::current().writeOutputFile(
                   outputFile_, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))) == 0;
    bool ok = true;
    for (qsizetype at = 0; ok && at < pdf.size(); at += chunkBytes) {
        auto size = static_cast<std::uint32_t>(std::min(chunkBytes, pdf.size() - at));
        std::uint32_t written = 0;
        ok = printer_->writePrinter(pdf.constData() + at, size, written) && written == size;
    }
    return printer_->endDocPrinter() && ok;
}

}  // namespace qmx
