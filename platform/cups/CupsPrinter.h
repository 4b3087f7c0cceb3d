#pragma once
// An open CUPS queue: its attributes and jobs by IPP, and one document at a time streamed over a
// connection of its own. CUPS keeps no driver settings of the suite's shape, so each queue's are
// kept in the machine's spool folder (spool/CUPS/QUEUE.devmode), made from the queue's default
// paper on first use and changed only by setPrinterSettings.
#include <string>

#include "platform/cups/CupsConnection.h"
#include "platform/ports/DriverSettings.h"
#include "platform/ports/Spooler.h"

namespace qmx {

class CupsPrinter : public PrinterHandle {
public:
    explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}
    ~CupsPrinter() override;

    // The queue's level-2 information over `connection`; false when the queue is gone.
    static bool query(CupsConnection& connection, const std::string& queue, PrinterInfo2& info);

    bool getPrinter(PrinterInfo2& info) override;
    bool enumJobs(std::uint32_t firstJob, std::uint32_t count, std::vector<JobInfo2>& jobs) override;
    std::uint32_t startDocPrinter(const DocInfo1& doc) override;
    bool startPagePrinter() override;
    bool writePrinter(const void* bytes, std::uint32_t size, std::uint32_t& written) override;
    bool endPagePrinter() override;
    bool endDocPrinter() override;
    std::int32_t documentProperties(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                    std::uint32_t mode) override;
    bool setPrinterSettings(std::span<const std::uint8_t> settings) override;
    // Deletes the settings kept for this queue (its queue is gone); true when none are left.
    bool forgetSettings();

private:
    void abandonDocument();
    // The file of this queue's settings; empty for a name that cannot be a file's.
    wstring settingsPath(bool createFolder) const;
    // The paper of the queue's default media, else A4.
    PaperSize defaultPaper() const;

    std::string queue_;
    std::unique_ptr<CupsConnection> document_;  // the open document's connection, while there is one
    int jobId_ = 0;
    bool failed_ = false;  // a write of the open document did not reach the server
};

}  // namespace qmx
