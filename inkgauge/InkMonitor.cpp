#include "InkMonitor.h"

#include <utility>

#include "PrinterPortKey.h"
#include "platform/ports/Spooler.h"

InkMonitor::InkMonitor(std::u16string printer) : printerName(std::move(printer)) {}

InkMonitor::~InkMonitor() = default;

std::u16string InkMonitor::getAddress() {
    // A spooler that knows the host from the port itself (CUPS: the device URI) answers first; the
    // same 129-character bound holds.
    if (auto printer = qmx::SpoolerPort::current().openPrinter(printerName)) {
        qmx::PrinterInfo2 info;
        if (printer->getPrinter(info) && !info.networkHost.empty())
            return info.networkHost.size() <= 129 ? info.networkHost : std::u16string();
    }
    qmx::RegistryKey key;
    if (!openPrinterPortKey(printerName, key)) return {};
    // A buffer of 260 bytes: at most 129 characters and the terminator.
    std::uint8_t buffer[260] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (qmx::RegistryPort::current().queryValue(key, u"HostName", &type, buffer, &size) != qmx::ERROR_SUCCESS) return {};
    return qmx::registryStringOf(std::string_view(reinterpret_cast<const char*>(buffer), size));
}

std::u16string InkMonitor::getPrinterStatus() { return u"unknown"; }
