/*
 * Prints the chart through the printer's driver set-up. PrintColorChart is given zero preview
 * sizes, so the page's own area is used, and any answer above zero counts as printed.
 */
#include "ColorChart.h"
#include "PrintSetup.h"

qmx::HRESULT ColorChart::Print(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, Product* product,
                               Preset* preset, const qmx::PrinterInfo2* printer) {
    if (!product || !printer) return qmx::E_FAIL;
    return printThroughDriver(*product, *printer, u"ColorChart", [&](qmx::DrawingContext& dc) {
        return PrintColorChart(color, chromaStep, lightnessStep, dc, product, preset, 0, 0) > 0;
    });
}
