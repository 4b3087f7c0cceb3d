/*
 * Helpers that set up a temporary machine through the spooler and registry administration ports,
 * and read back its registry file and its temporary folder.
 */
#include "InkMachine.h"

#include <gtest/gtest.h>

#include "platform/ports/Registry.h"
#include "platform/ports/RegistryAdmin.h"
#include "platform/ports/SpoolerAdmin.h"

using namespace qmx::test;

namespace fs = std::filesystem;

void InkMachine::addPrinter(const std::u16string& name, const std::u16string& port) const {
    // ASSERT_EQ in a void helper ends only this helper on failure, and the calling test goes on.
    ASSERT_EQ(qmx::SpoolerAdminPort::current().addPrinter(name, u"Test driver", port), qmx::SpoolerChange::done);
}

void InkMachine::setTcpipPort(const std::u16string& port, const std::u16string& host, std::uint32_t tftpPort) const {
    qmx::RegistryAdmin& admin = qmx::RegistryAdminPort::current();
    ASSERT_EQ(admin.setValue(qmx::HKEY_LOCAL_MACHINE, tcpipPortsKey + port, u"HostName", qmx::REG_SZ,
                                     qmx::registryStringBytes(host)),
              qmx::ERROR_SUCCESS);
    // A tftpPort of 0 writes no "TFTPPortNumber" value at all, so the key then holds only
    // "HostName".
    if (tftpPort) {
        ASSERT_EQ(admin.setValue(qmx::HKEY_LOCAL_MACHINE, tcpipPortsKey + port, u"TFTPPortNumber", qmx::REG_DWORD,
                                         qmx::registryDwordBytes(tftpPort)),
                  qmx::ERROR_SUCCESS);
    }
}

std::string InkMachine::registryBytes() const { return readText(root() / "Windows/registry.reg"); }

std::vector<std::string> InkMachine::tempFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Because an error_code is passed, a missing Temp folder gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(root() / "Windows/Temp", ec)) names.push_back(e.path().filename().string());
    return names;
}
