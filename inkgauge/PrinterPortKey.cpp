#include "PrinterPortKey.h"

#include "platform/ports/Format.h"
#include "platform/ports/Spooler.h"

bool openPrinterPortKey(const std::u16string& printerName, qmx::RegistryKey& key) {
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    qmx::PrinterInfo2 info;
    if (!printer || !printer->getPrinter(info)) return false;
    // The fixed control set, as the port monitor's own path names it; the path fills a buffer of
    // 260 characters.
    std::u16string path = qmx::wformatN(260, u"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\%ws",
                                        info.portName);
    return qmx::RegistryPort::current().openKey(qmx::HKEY_LOCAL_MACHINE, path, key) == qmx::ERROR_SUCCESS;
}
