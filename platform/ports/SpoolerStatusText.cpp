/*
 * Converts printer and job status masks to and from text made of flag names. Each table pairs a
 * status bit with its name without prefix. parseBits reads names joined by "+" or ",", in any
 * letter case and with or without the prefix, into a mask. bitsText writes a mask as hex followed
 * by its names joined by "+", then any bits no name covers as one more hex number. The four public
 * functions only pick the table and prefix.
 */
#include "platform/ports/SpoolerStatusText.h"

#include <cctype>
#include <initializer_list>

#include "platform/ports/Format.h"
#include "platform/ports/Spooler.h"

namespace qmx {

namespace {

struct BitName {
    std::uint32_t bit;
    const char* name;
};

// Joins the prefix to the name for the bit and turns the bare name into a string:
// QMX4_BIT(JOB_STATUS_, PAUSED) is {JOB_STATUS_PAUSED, "PAUSED"}.
#define QMX4_BIT(prefix, name) {prefix##name, #name}
// Table order is the order names appear in bitsText output.
const std::initializer_list<BitName> printerBits = {
    QMX4_BIT(PRINTER_STATUS_, PAUSED),          QMX4_BIT(PRINTER_STATUS_, ERROR),
    QMX4_BIT(PRINTER_STATUS_, PENDING_DELETION), QMX4_BIT(PRINTER_STATUS_, PAPER_JAM),
    QMX4_BIT(PRINTER_STATUS_, PAPER_OUT),       QMX4_BIT(PRINTER_STATUS_, MANUAL_FEED),
    QMX4_BIT(PRINTER_STATUS_, PAPER_PROBLEM),   QMX4_BIT(PRINTER_STATUS_, OFFLINE),
    QMX4_BIT(PRINTER_STATUS_, IO_ACTIVE),       QMX4_BIT(PRINTER_STATUS_, BUSY),
    QMX4_BIT(PRINTER_STATUS_, PRINTING),        QMX4_BIT(PRINTER_STATUS_, OUTPUT_BIN_FULL),
    QMX4_BIT(PRINTER_STATUS_, NOT_AVAILABLE),   QMX4_BIT(PRINTER_STATUS_, WAITING),
    QMX4_BIT(PRINTER_STATUS_, PROCESSING),      QMX4_BIT(PRINTER_STATUS_, INITIALIZING),
    QMX4_BIT(PRINTER_STATUS_, WARMING_UP),      QMX4_BIT(PRINTER_STATUS_, TONER_LOW),
    QMX4_BIT(PRINTER_STATUS_, NO_TONER),        QMX4_BIT(PRINTER_STATUS_, PAGE_PUNT),
    QMX4_BIT(PRINTER_STATUS_, USER_INTERVENTION), QMX4_BIT(PRINTER_STATUS_, OUT_OF_MEMORY),
    QMX4_BIT(PRINTER_STATUS_, DOOR_OPEN),       QMX4_BIT(PRINTER_STATUS_, SERVER_UNKNOWN),
    QMX4_BIT(PRINTER_STATUS_, POWER_SAVE),
};
const std::initializer_list<BitName> jobBits = {
    QMX4_BIT(JOB_STATUS_, PAUSED),   QMX4_BIT(JOB_STATUS_, ERROR),        QMX4_BIT(JOB_STATUS_, DELETING),
    QMX4_BIT(JOB_STATUS_, SPOOLING), QMX4_BIT(JOB_STATUS_, PRINTING),     QMX4_BIT(JOB_STATUS_, OFFLINE),
    QMX4_BIT(JOB_STATUS_, PAPEROUT), QMX4_BIT(JOB_STATUS_, PRINTED),      QMX4_BIT(JOB_STATUS_, DELETED),
    QMX4_BIT(JOB_STATUS_, BLOCKED_DEVQ), QMX4_BIT(JOB_STATUS_, USER_INTERVENTION),
    QMX4_BIT(JOB_STATUS_, RESTART),  QMX4_BIT(JOB_STATUS_, COMPLETE),     QMX4_BIT(JOB_STATUS_, RETAINED),
};
#undef QMX4_BIT

std::string upper(std::string_view text) {
    std::string out;
    // The unsigned char cast keeps std::toupper's argument in range for bytes above 0x7F.
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::uint32_t> parseBits(std::string_view text, std::initializer_list<BitName> bits,
                                       std::string_view prefix) {
    std::uint32_t status = 0;
    std::string_view rest(text);
    while (true) {
        // On the last part end is npos, and substr(0, npos) takes the rest.
        std::size_t end = rest.find_first_of("+,");
        std::string part = upper(rest.substr(0, end));
        // The prefix is removed only at the start and after upper-casing, so "job_status_paused"
        // and "Paused" both match.
        if (part.rfind(prefix, 0) == 0) part.erase(0, prefix.size());
        bool known = false;
        for (const BitName& b : bits) {
            if (part == b.name) {
                status |= b.bit;
                known = true;
            }
        }
        // One unknown or empty part fails the whole text: "PAUSED+" has an empty last part and
        // gives nullopt.
        if (!known) return std::nullopt;
        if (end == std::string_view::npos) return status;
        // Skips the separator; "PAUSED,ERROR" gives 0x1 | 0x2 = 0x3.
        rest.remove_prefix(end + 1);
    }
}

std::string bitsText(std::uint32_t status, std::initializer_list<BitName> bits) {
    std::string names;
    std::uint32_t rest = status;
    for (const BitName& b : bits) {
        if (!(status & b.bit)) continue;
        names += (names.empty() ? "" : "+") + std::string(b.name);
        // rest keeps only bits no table entry names: job status 0x10003 lists PAUSED+ERROR and
        // leaves 0x10000.
        rest &= ~b.bit;
    }
    if (rest) names += (names.empty() ? "" : "+") + nformat("0x%lX", rest);
    // A status of zero shows "(none)" after its hex value.
    return nformat("0x%08lX %s", status, names.empty() ? std::string("(none)") : names);
}

}  // namespace

std::optional<std::uint32_t> printerStatusFromNames(std::string_view text) {
    return parseBits(text, printerBits, "PRINTER_STATUS_");
}

std::optional<std::uint32_t> jobStatusFromNames(std::string_view text) { return parseBits(text, jobBits, "JOB_STATUS_"); }

std::string printerStatusText(std::uint32_t status) { return bitsText(status, printerBits); }

std::string jobStatusText(std::uint32_t status) { return bitsText(status, jobBits); }

}  // namespace qmx
