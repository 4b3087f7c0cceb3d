#include "PrintSetup.h"

// Placeholder until the driver's settings buffer is reachable through the spooler port.
qmx::HRESULT printThroughDriver(Product&, const qmx::PrinterInfo2&, qmx::wstring_view,
                                const std::function<void(qmx::DrawingContext&)>&) {
    return qmx::E_FAIL;
}
