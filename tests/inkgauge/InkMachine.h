#pragma once
// A fresh machine with printers on ports of their own, for the ink monitor tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempMachine.h"

class InkMachine : public TempMachine {
public:
    // A printer of the embedded spooler on `port`.
    void addPrinter(const std::u16string& name, const std::u16string& port) const;
    // The standard TCP/IP port's registry key: its "HostName" and, unless 0, its TFTP port.
    void setTcpipPort(const std::u16string& port, const std::u16string& host, std::uint32_t tftpPort = 0) const;
    // The bytes of the local machine's registry file.
    std::string registryBytes() const;
    // The names of the files left in the temporary folder.
    std::vector<std::string> tempFiles() const;
};

inline const std::u16string tcpipPortsKey = u"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";
