// How CUPS printer and job states read as the spooler's status bits, and which device URIs name a
// network host.
#include <gtest/gtest.h>

#include "platform/cups/CupsStatus.h"
#include "platform/ports/Spooler.h"

using namespace qmx;

namespace {

// Each case pairs an IPP printer-state (3 idle, 4 processing, 5 stopped) and its
// printer-state-reasons with the expected status bits. A reason counts with or without its -error,
// -warning or -report suffix, as "cover-open" and "media-needed-warning" show. Bits from the state
// and from several reasons combine.
TEST(CupsStatus, PrinterStateAndReasons) {
    struct Case {
        int state;
        std::vector<std::string> reasons;
        std::uint32_t status;
    };
    const Case cases[] = {
        {3, {"none"}, 0},
        {4, {"none"}, PRINTER_STATUS_PRINTING},
        {5, {"paused"}, PRINTER_STATUS_PAUSED},
        {5, {}, PRINTER_STATUS_ERROR},  // stopped by the system after a fault
        {3, {"media-empty-error"}, PRINTER_STATUS_PAPER_OUT},
        {3, {"media-needed-warning"}, PRINTER_STATUS_PAPER_OUT},
        {3, {"media-jam"}, PRINTER_STATUS_PAPER_JAM},
        {3, {"door-open-error", "cover-open"}, PRINTER_STATUS_DOOR_OPEN},
        {3, {"offline-report"}, PRINTER_STATUS_OFFLINE},
        {3, {"connecting-to-device"}, PRINTER_STATUS_OFFLINE},
        {3, {"toner-empty-error", "marker-supply-empty-warning"}, PRINTER_STATUS_NO_TONER},
        {3, {"marker-supply-low-report"}, 0},  // reports are not states, only the listed one is
        {4, {"media-jam-error", "toner-low-warning"}, PRINTER_STATUS_PRINTING | PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_TONER_LOW},
        {3, {"-error", "unknown-thing-error", ""}, 0},
    };
    // The streamed state and reasons name the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(printerStatusOf(c.state, c.reasons), c.status) << c.state << " " << ::testing::PrintToString(c.reasons);
}

// Job states are the IPP job-state values 3 to 9 (pending, held, processing, stopped, canceled,
// aborted, completed). A value outside them, like 42, yields no bits.
TEST(CupsStatus, JobStateAndReasons) {
    EXPECT_EQ(jobStatusOf(3, {"none"}), 0u);
    EXPECT_EQ(jobStatusOf(3, {"job-incoming"}), JOB_STATUS_SPOOLING);
    EXPECT_EQ(jobStatusOf(4, {"job-hold-until-specified"}), JOB_STATUS_PAUSED);
    EXPECT_EQ(jobStatusOf(5, {"job-printing"}), JOB_STATUS_PRINTING);
    // A stopped job still counts as printing, with the blocked bit added.
    EXPECT_EQ(jobStatusOf(6, {"printer-stopped"}), JOB_STATUS_PRINTING | JOB_STATUS_BLOCKED_DEVQ);
    EXPECT_EQ(jobStatusOf(7, {}), JOB_STATUS_DELETED);
    EXPECT_EQ(jobStatusOf(8, {}), JOB_STATUS_ERROR);
    EXPECT_EQ(jobStatusOf(9, {}), JOB_STATUS_COMPLETE | JOB_STATUS_PRINTED);
    EXPECT_EQ(jobStatusOf(42, {}), 0u);
}

// The host is what lies between "//" and any port or path, without the brackets of an IPv6
// literal. Schemes without a network host, text that is no URI and the empty string all give an
// empty host.
TEST(CupsStatus, HostOfNetworkDeviceUris) {
    const std::pair<const char*, std::u16string> cases[] = {
        {"socket://192.168.10.27:9100", u"192.168.10.27"},
        {"socket://plotter.shop.example", u"plotter.shop.example"},
        {"ipp://printer.local:631/ipp/print", u"printer.local"},
        {"ipps://[fe80::1]/ipp/print", u"fe80::1"},
        {"lpd://10.0.0.5/queue", u"10.0.0.5"},
        {"usb://Maker/Model?serial=1", u""},
        {"file:///dev/null", u""},
        {"not a uri", u""},
        {"", u""},
    };
    for (const auto& [uri, host] : cases) EXPECT_EQ(networkHostOf(uri), host) << uri;
}

}  // namespace
