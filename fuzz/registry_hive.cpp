// A hive file of the embedded registry (registry.reg) as the registry adapter reads it, the value
// the ink monitor looks up read through the registry port, and the text written back for it: what
// was read must read back the same once written.
#include <cstdlib>

#include "FuzzMachine.h"
#include "platform/embedded/MachineRegistry.h"
#include "platform/embedded/RegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& machine = qmx::fuzz::FuzzMachine::get();
    std::string_view text = qmx::fuzz::bytesOf(data, size);
    machine.write(qmx::MachineRegistry::filePath(qmx::HKEY_LOCAL_MACHINE).lexically_relative(machine.root()), text);

    qmx::Registry& registry = qmx::RegistryPort::current();
    qmx::RegistryKey key;
    if (registry.openKey(qmx::HKEY_LOCAL_MACHINE,
                         u"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\FUZZ", key) ==
        qmx::ERROR_SUCCESS) {
        std::uint8_t bytes[64];
        std::uint32_t type = 0, bytesSize = sizeof bytes;
        registry.queryValue(key, u"HostName", &type, bytes, &bytesSize);
    }

    qmx::RegFile hive = qmx::RegFile::parse(text, qmx::HKEY_LOCAL_MACHINE);
    std::string written = hive.format(qmx::HKEY_LOCAL_MACHINE);
    if (qmx::RegFile::parse(written, qmx::HKEY_LOCAL_MACHINE).format(qmx::HKEY_LOCAL_MACHINE) != written) std::abort();
    return 0;
}
