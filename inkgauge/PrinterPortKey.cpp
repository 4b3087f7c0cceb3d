#include "PrinterPortKey.h"

#include "platform/ports/Format.h"

bool printerInfoOf(const std::u16string& printerName, qmx::PrinterInfo2& info) {
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    return printer && printer->getPrinter(info);
}

bool openPortKey(const qmx::PrinterInfo2& printer, qmx::RegistryKey& key) {
    // The fixed control set, as the port monitor's own path names it; the path fills a buffer of
    // 260 characters.
    std::u16string path = qmx::wformatN(260, u"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\%ws",
                                        printer.portName);
    return qmx::RegistryPort::current().openKey(qmx::HKEY_LOCAL_MACHINE, path, key) == qmx::ERROR_SUCCESS;
}

std::u16string hostOf(const qmx::PrinterInfo2& printer, const qmx::RegistryKey* portKey) {
    if (!printer.networkHost.empty()) return printer.networkHost.size() <= 129 ? printer.networkHost : std::u16string();
    if (!portKey) return {};
    // A buffer of 260 bytes: at most 129 characters and the terminator.
    std::uint8_t buffer[260] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (qmx::RegistryPort::current().queryValue(*portKey, u"HostName", &type, buffer, &size) != qmx::ERROR_SUCCESS) return {};
    return qmx::registryStringOf(std::string_view(reinterpret_cast<const char*>(buffer), size));
}
