#pragma once
// The printer-status port through libcups: a queue's attributes from the system's CUPS server
// (the levels its backends report), or a printer's own from its ipp:// or ipps:// address. Both
// with bounded waits.
#include <cups/ipp.h>

#include "platform/ports/PrinterStatus.h"

namespace qmx {

class QMX4_EXPORT CupsPrinterStatus : public PrinterStatus {
public:
    // A printer's own address: connecting gives up after connectSeconds, a silent printer after ioSeconds.
    static constexpr int connectSeconds = 5;
    static constexpr int ioSeconds = 10;

    // `queues`: whether the system's queues are this machine's printers (else queue names are refused).
    explicit CupsPrinterStatus(bool queues) : queues_(queues) {}
    void answerQueues(bool queues) { queues_ = queues; }
    IppQueryResult getPrinterAttributes(const std::string& printer, IppPrinterAttributes& attributes) override;

    // The status attributes of an answer (at most 64 values of each are kept).
    static void readAttributes(ipp_t* response, IppPrinterAttributes& attributes);

private:
    bool queues_;
};

}  // namespace qmx
