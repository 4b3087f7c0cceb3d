#pragma once
// Spooler port: the local print spooler as the suite uses it. Printers are opened by name and
// answer their level-2 information and queue; raw documents go to a printer's queue byte for byte.
// Status bits and enumeration flags have the print spooler's own values.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ports/Files.h"
#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

// Printer status bits (PRINTER_INFO_2 Status).
inline constexpr std::uint32_t PRINTER_STATUS_PAUSED = 0x00000001;
inline constexpr std::uint32_t PRINTER_STATUS_ERROR = 0x00000002;
inline constexpr std::uint32_t PRINTER_STATUS_PENDING_DELETION = 0x00000004;
inline constexpr std::uint32_t PRINTER_STATUS_PAPER_JAM = 0x00000008;
inline constexpr std::uint32_t PRINTER_STATUS_PAPER_OUT = 0x00000010;
inline constexpr std::uint32_t PRINTER_STATUS_MANUAL_FEED = 0x00000020;
inline constexpr std::uint32_t PRINTER_STATUS_PAPER_PROBLEM = 0x00000040;
inline constexpr std::uint32_t PRINTER_STATUS_OFFLINE = 0x00000080;
inline constexpr std::uint32_t PRINTER_STATUS_IO_ACTIVE = 0x00000100;
inline constexpr std::uint32_t PRINTER_STATUS_BUSY = 0x00000200;
inline constexpr std::uint32_t PRINTER_STATUS_PRINTING = 0x00000400;
inline constexpr std::uint32_t PRINTER_STATUS_OUTPUT_BIN_FULL = 0x00000800;
inline constexpr std::uint32_t PRINTER_STATUS_NOT_AVAILABLE = 0x00001000;
inline constexpr std::uint32_t PRINTER_STATUS_WAITING = 0x00002000;
inline constexpr std::uint32_t PRINTER_STATUS_PROCESSING = 0x00004000;
inline constexpr std::uint32_t PRINTER_STATUS_INITIALIZING = 0x00008000;
inline constexpr std::uint32_t PRINTER_STATUS_WARMING_UP = 0x00010000;
inline constexpr std::uint32_t PRINTER_STATUS_TONER_LOW = 0x00020000;
inline constexpr std::uint32_t PRINTER_STATUS_NO_TONER = 0x00040000;
inline constexpr std::uint32_t PRINTER_STATUS_PAGE_PUNT = 0x00080000;
inline constexpr std::uint32_t PRINTER_STATUS_USER_INTERVENTION = 0x00100000;
inline constexpr std::uint32_t PRINTER_STATUS_OUT_OF_MEMORY = 0x00200000;
inline constexpr std::uint32_t PRINTER_STATUS_DOOR_OPEN = 0x00400000;
inline constexpr std::uint32_t PRINTER_STATUS_SERVER_UNKNOWN = 0x00800000;
inline constexpr std::uint32_t PRINTER_STATUS_POWER_SAVE = 0x01000000;

// Job status bits (JOB_INFO_2 Status).
inline constexpr std::uint32_t JOB_STATUS_PAUSED = 0x00000001;
inline constexpr std::uint32_t JOB_STATUS_ERROR = 0x00000002;
inline constexpr std::uint32_t JOB_STATUS_DELETING = 0x00000004;
inline constexpr std::uint32_t JOB_STATUS_SPOOLING = 0x00000008;
inline constexpr std::uint32_t JOB_STATUS_PRINTING = 0x00000010;
inline constexpr std::uint32_t JOB_STATUS_OFFLINE = 0x00000020;
inline constexpr std::uint32_t JOB_STATUS_PAPEROUT = 0x00000040;
inline constexpr std::uint32_t JOB_STATUS_PRINTED = 0x00000080;
inline constexpr std::uint32_t JOB_STATUS_DELETED = 0x00000100;
inline constexpr std::uint32_t JOB_STATUS_BLOCKED_DEVQ = 0x00000200;
inline constexpr std::uint32_t JOB_STATUS_USER_INTERVENTION = 0x00000400;
inline constexpr std::uint32_t JOB_STATUS_RESTART = 0x00000800;
inline constexpr std::uint32_t JOB_STATUS_COMPLETE = 0x00001000;
inline constexpr std::uint32_t JOB_STATUS_RETAINED = 0x00002000;

// Which printers enumPrinters lists.
inline constexpr std::uint32_t PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr std::uint32_t PRINTER_ENUM_CONNECTIONS = 0x00000004;

// Level-2 information of a printer (the members of PRINTER_INFO_2 that the suite reads).
struct PrinterInfo2 {
    wstring printerName;
    wstring driverName;
    wstring portName;
    // The host of a network printer when the spooler knows it from the port itself (a CUPS
    // device URI); empty otherwise, and then the port's settings in the registry name it.
    wstring networkHost;
    std::uint32_t status = 0;
    std::uint32_t jobCount = 0;  // cJobs
};

// Level-2 information of a job (the members of JOB_INFO_2 that the suite reads).
struct JobInfo2 {
    std::uint32_t jobId = 0;
    wstring documentName;
    wstring dataType;
    std::uint32_t status = 0;
    std::uint32_t totalPages = 0;
    std::uint64_t size = 0;  // bytes spooled so far
    // The driver settings the job prints with (pDevMode); empty when the document gave none and
    // the printer's own apply.
    std::vector<std::uint8_t> devMode = {};
};

// A document at level 1 (DOC_INFO_1) with no output file: it goes to the printer's queue.
struct DocInfo1 {
    wstring docName;
    wstring dataType;  // "RAW" for bytes the printer reads as they are
    // The driver settings this job prints with (as documentProperties handed them out); empty:
    // the printer's own.
    std::vector<std::uint8_t> devMode = {};
};

// An opened printer (what OpenPrinterW hands out), with the operations on it. Each adapter derives
// its own; destroying the handle closes the printer (ClosePrinter), ending a document still open.
class QMX4_EXPORT PrinterHandle {
public:
    virtual ~PrinterHandle() = default;

    // Level-2 information; false when the printer is gone.
    virtual bool getPrinter(PrinterInfo2& info) = 0;
    // Up to `count` jobs of the queue from position `firstJob` on, in queue order.
    virtual bool enumJobs(std::uint32_t firstJob, std::uint32_t count, std::vector<JobInfo2>& jobs) = 0;
    // Raw documents: start (the job's id, 0 on failure), pages, data, end.
    virtual std::uint32_t startDocPrinter(const DocInfo1& doc) = 0;
    virtual bool startPagePrinter() = 0;
    // Adds the bytes to the open document; `written` tells how many reached the queue.
    virtual bool writePrinter(const void* bytes, std::uint32_t size, std::uint32_t& written) = 0;
    // Adds the rest of the file to the open document, to its end (also an end it reaches while
    // being sent): by default in writePrinter calls of at most `pieceBytes` each, whatever each
    // call makes of them; an adapter that can have the system copy the bytes does so. False when
    // the file could not be read to its end or, where the adapter copies, the bytes not be kept.
    virtual bool writeFromFile(ReadableFile& file, std::size_t pieceBytes);
    virtual bool endPagePrinter() = 0;
    virtual bool endDocPrinter() = 0;

    // The driver's settings buffer (DocumentProperties, see DriverSettings.h): mode 0 answers its
    // size in bytes; DM_OUT_BUFFER copies the printer's settings into `output`; DM_IN_BUFFER |
    // DM_OUT_BUFFER takes `input` and gives the settings that result in `output`, for one job:
    // the printer's stored settings never change. IDOK, or a negative value on failure.
    virtual std::int32_t documentProperties(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                            std::uint32_t mode) = 0;
    // Makes `settings` the printer's own from now on (SetPrinter with level-2 settings); false
    // when they are not the driver's shape or cannot be kept.
    virtual bool setPrinterSettings(std::span<const std::uint8_t> settings) = 0;
};

class QMX4_EXPORT Spooler {
public:
    virtual ~Spooler() = default;
    // Printers of the local spooler (flags: PRINTER_ENUM_LOCAL, PRINTER_ENUM_CONNECTIONS); false
    // when they cannot be listed.
    virtual bool enumPrinters(std::uint32_t flags, std::vector<PrinterInfo2>& printers) = 0;
    // Opens a printer by its exact name with default access; null when there is no such printer.
    virtual std::unique_ptr<PrinterHandle> openPrinter(wstring_view name) = 0;
    // After openPrinter answered null: why, when the reason was not that there is no such printer
    // (a print server that did not answer); empty when there is none.
    virtual std::string whyNotOpened() { return {}; }
};

// What a person is told when openPrinter(name) answered null: "there is no printer "NAME"", or
// why the printer could not be opened when the spooler knows a reason.
QMX4_EXPORT wstring noPrinterText(wstring_view name);

using SpoolerPort = PortSlot<Spooler>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Spooler)
