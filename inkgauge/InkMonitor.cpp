#include "InkMonitor.h"

#include <utility>

#include "PrinterPortKey.h"

InkMonitor::InkMonitor(std::u16string printerName) : printerName(std::move(printerName)) {}

InkMonitor::~InkMonitor() = default;

std::u16string InkMonitor::getAddress() {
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
