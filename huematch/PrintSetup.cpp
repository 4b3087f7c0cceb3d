#include "PrintSetup.h"

#include <memory>
#include <optional>
#include <vector>

#include "PrinterSettings.h"
#include "platform/ports/DriverSettings.h"
#include "platform/ports/Format.h"
#include "platform/ports/MessageBox.h"
#include "preset/Preset.h"
#include "preset/PresetList.h"
#include "product/Product.h"

using namespace qmx;

namespace {

void warn(wstring_view text) { messageBox(nullptr, text, u"QMX4", MB_OK | MB_ICONWARNING); }

// The mirror setting of the product's first preset with id 0 (its default preset), copied into
// `preset`; without such a preset the setting stays as it was.
void copyBaseMirror(Product& product, Preset& preset) {
    PresetList list(product.getID());
    for (int i = 0; i < list.getCount(); ++i) {
        if (list.getID(i) != 0) continue;
        Preset base(product.getID());
        if (base.loadFromFile(list.getFilePath(i))) preset.setMirror(base.isMirror());
        return;
    }
}

// Marks the settings as a chart job and gives the preset they carry the base preset's mirror
// setting.
void prepareSettings(Product& product, PrinterSettings& settings) {
    settings.markChartJob();
    Preset preset(product.getID());
    if (!preset.uncompress(settings.presetBlob())) {
        // The driver prints with the preset it holds; there is none to change here.
        messageBox(nullptr, u"Error: failed to load preset", u"QMX4", MB_OK | MB_ICONINFORMATION);
        return;
    }
    copyBaseMirror(product, preset);
    preset.compress(settings.presetBlob());
}

}  // namespace

HRESULT printThroughDriver(Product& product, const PrinterInfo2& printerInfo, wstring_view docName,
                           const std::function<bool(DrawingContext&)>& drawPages) {
    std::unique_ptr<PrinterHandle> printer = SpoolerPort::current().openPrinter(printerInfo.printerName);
    if (!printer) {
        warn(u"OpenPrinter failed");
        return E_FAIL;
    }

    // The driver names the size; a size no settings buffer can have gives an empty one.
    std::int32_t size = printer->documentProperties({}, {}, 0);
    std::vector<std::uint8_t> fetched(size > 0 && static_cast<std::size_t>(size) <= driver_settings::maxSize ? size : 0, 0);
    if (printer->documentProperties(fetched, {}, DM_OUT_BUFFER) != IDOK) warn(u"Error loading devmode driver");

    std::optional<PrinterSettings> settings = PrinterSettings::of(std::move(fetched));
    if (!settings) {
        warn(u"Did not find TFSM");
        return E_FAIL;
    }
    prepareSettings(product, *settings);

    // The changed settings serve this job only: the driver checks them and hands them back.
    std::vector<std::uint8_t>& bytes = settings->bytes();
    if (printer->documentProperties(bytes, bytes, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK) warn(u"Error loading devmode");
    printer.reset();

    std::unique_ptr<DrawingContext> dc = DrawingPort::current().createPrinterContext(printerInfo.printerName, bytes);
    if (!dc) {
        warn(u"CreateDC failed");
        return E_FAIL;
    }
    DrawDocInfo doc;
    doc.docName = wstring(docName);
    doc.dataType = u"emf";
    doc.flags = DI_APPBANDING;
    if (dc->startDoc(doc) <= 0) {
        std::uint32_t error = dc->lastError();
        warn(wformatN(260, u"Startdoc failed. Error: %i", static_cast<int>(error)));
        return error == ERROR_CANCELLED ? S_OK : E_FAIL;
    }
    // A drawing that stopped short still ends its document, so the queue is left with a whole job
    // of what was drawn; the print has failed all the same.
    const bool drawn = drawPages(*dc);
    // Only a document the queue took whole was printed.
    if (dc->endDoc() <= 0) {
        warn(wformatN(260, u"EndDoc failed. Error: %i", static_cast<int>(dc->lastError())));
        return E_FAIL;
    }
    if (!drawn) {
        warn(wformatN(260, u"%ws could not be drawn whole: its job holds only what was drawn before the failure; "
                           u"cancel that job and print again", docName));
        return E_FAIL;
    }
    return S_OK;
}
