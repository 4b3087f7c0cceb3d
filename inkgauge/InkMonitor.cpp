/*
 * Holds the printer name that every monitor shares, and finds the host of its standard TCP/IP port
 * through the spooler and the port's registry key.
 */
#include "InkMonitor.h"

#include <utility>

#include "PrinterPortKey.h"
#include "platform/ports/Spooler.h"

InkMonitor::InkMonitor(std::u16string printer) : printerName(std::move(printer)) {}

InkMonitor::~InkMonitor() = default;

std::u16string InkMonitor::getAddress() {
    qmx::PrinterInfo2 info;
    if (!printerInfoOf(printerName, info)) return {};
    qmx::RegistryKey key;
    return hostOf(info, openPortKey(info, key) ? &key : nullptr);
}

std::u16string InkMonitor::getPrinterStatus() { return u"unknown"; }
