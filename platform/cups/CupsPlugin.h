#pragma once
// The CUPS family as a plugin (libqmx4cups, loaded through platform/embedded/Plugin.h): programs
// link none of it and reach its adapters through this interface, made by the plugin's entry.
#include <string>

#include "platform/ports/PrinterStatus.h"
#include "platform/ports/QueueAdmin.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/SpoolerAdmin.h"

namespace qmx {

class CupsFamily {
public:
    virtual ~CupsFamily() = default;
    // The system's print queues as the spooler port, with their administration (refused: the
    // system's own tools change them) and the queues made for a product.
    virtual Spooler& spooler() = 0;
    virtual SpoolerAdmin& spoolerAdmin() = 0;
    virtual QueueAdmin& queueAdmin() = 0;
    // Printer status over IPP; `queues`: whether the system's queues are this machine's printers.
    virtual PrinterStatus& printerStatus(bool queues) = 0;
    // Whether the CUPS server answers a connection at all.
    virtual bool reachable() = 0;
    // The server as a person names it ("HOST:PORT", or a local socket's path).
    virtual std::string serverName() = 0;
};

// The plugin's file and its entry, which makes the family's adapters (the caller owns them).
inline constexpr char cupsPluginFile[] = "libqmx4cups.so.4";
inline constexpr char cupsPluginEntry[] = "qmx4CupsFamily";
using CupsPluginEntry = CupsFamily*();

}  // namespace qmx
