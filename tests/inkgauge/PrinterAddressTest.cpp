// The host name of a printer's standard TCP/IP port, read from the registry.
#include <gtest/gtest.h>

#include "InkMachine.h"
#include "MutohTFTPStatusMon.h"

namespace {

// A new monitor is built for each call, so each lookup reads the registry as it stands at that
// moment.
std::u16string addressOf(const std::u16string& printer) { return MutohTFTPStatusMon(printer).getAddress(); }

// A numeric host and a dotted name both come back unchanged: the stored value is neither resolved
// nor rewritten.
TEST(PrinterAddress, HostNameOfTheStandardTcpipPortCharacterForCharacter) {
    InkMachine machine;
    machine.addPrinter(u"Net printer", u"IP_192.168.10.27");
    machine.setTcpipPort(u"IP_192.168.10.27", u"192.168.10.27");
    machine.addPrinter(u"Named printer", u"IP_plotter");
    machine.setTcpipPort(u"IP_plotter", u"plotter.shop.example");
    EXPECT_EQ(addressOf(u"Net printer"), u"192.168.10.27");
    EXPECT_EQ(addressOf(u"Named printer"), u"plotter.shop.example");
}

// Comparing registryBytes before and after shows that failed lookups write nothing. A TCP/IP port
// that no printer uses is not picked up for the USB printer.
TEST(PrinterAddress, EmptyForAnUnknownPrinterAndForAnotherKindOfPortRegistryUntouched) {
    InkMachine machine;
    machine.addPrinter(u"USB printer", u"USB001");
    machine.setTcpipPort(u"IP_10.0.0.1", u"10.0.0.1");
    std::string before = machine.registryBytes();
    EXPECT_EQ(addressOf(u"USB printer"), u"");
    EXPECT_EQ(addressOf(u"No such printer"), u"");
    EXPECT_EQ(machine.registryBytes(), before);
}

// 129 UTF-16 characters are 258 bytes, plus a 2-byte terminator makes 260, which is read; 130
// characters need 262 bytes and give an empty address.
TEST(PrinterAddress, AValueMustFitIn260Bytes) {
    InkMachine machine;
    const std::pair<std::u16string, std::u16string> cases[] = {
        {std::u16string(129, u'a'), std::u16string(129, u'a')},  // 258 bytes and the terminator
        {std::u16string(130, u'b'), u""},
        {std::u16string(200, u'c'), u""},
    };
    for (const auto& [stored, expected] : cases) {
        // size % 10 plus the first character gives "IP_9a", "IP_0b" and "IP_0c", one port and one
        // printer for each case.
        std::u16string port = u"IP_" + std::u16string(1, char16_t(u'0' + stored.size() % 10)) + stored.substr(0, 1);
        machine.addPrinter(port + u" printer", port);
        machine.setTcpipPort(port, stored);
        EXPECT_EQ(addressOf(port + u" printer"), expected) << stored.size() << " characters";
    }
}

// The qualified call runs the base version rather than the override; note its lowercase "unknown".
TEST(PrinterAddress, TheBaseInterfaceKnowsNoState) {
    InkMachine machine;
    MutohTFTPStatusMon monitor(u"P");
    EXPECT_EQ(monitor.InkMonitor::getPrinterStatus(), u"unknown");
}

}  // namespace
