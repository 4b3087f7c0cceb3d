// qmx4 tcpip-port PORT HOST [TFTP_PORT]: a port of the standard TCP/IP kind for the embedded
// machine's printers, set up in the registry as the platform's port monitor keeps it. A printer
// added with that port name (qmx4 printer add NAME DRIVER PORT) is reached at HOST.
#include <string>
#include <vector>

#include "Command.h"
#include "RegistryValue.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Console.h"
#include "platform/ports/Registry.h"
#include "platform/ports/Text.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3) return usageError("tcpip-port");
    std::u16string port = qmx::fromUtf8(args[0]), host = qmx::fromUtf8(args[1]);
    if (port.empty() || port.find(u'\\') != std::u16string::npos) {
        qmx::printErr("qmx4: a port name is not empty and holds no \"\\\"\n");
        return 2;
    }
    std::uint32_t tftpPort = 0;
    if (args.size() == 3) {
        try {
            tftpPort = qmx::textToUInt(qmx::fromUtf8(args[2]));
        } catch (const std::exception&) {
        }
        if (tftpPort == 0 || tftpPort > 65535) {
            qmx::printErr("qmx4: \"%s\" is no port number (1 to 65535)\n", args[2]);
            return 2;
        }
    }
    const std::u16string key = u"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\" + port;
    int code = setRegistryValue(qmx::HKEY_LOCAL_MACHINE, key, u"HostName", qmx::REG_SZ, qmx::registryStringBytes(host));
    // Where the printer's status file is served when not on the usual TFTP port.
    if (code == 0 && tftpPort != 0)
        code = setRegistryValue(qmx::HKEY_LOCAL_MACHINE, key, u"TFTPPortNumber", qmx::REG_DWORD, qmx::registryDwordBytes(tftpPort));
    return code;
}

RegisterCommand reg({"tcpip-port", "PORT HOST [TFTP_PORT]",
                     "a standard TCP/IP port reaching HOST (its status file on TFTP_PORT) for printers added with PORT", run});

}  // namespace
