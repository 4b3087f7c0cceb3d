// A printer's answer to Get-Printer-Attributes, as bytes on the wire: read by libcups, then the
// status attributes as the printer-status adapter keeps them, then the inks and collector the IPP
// ink monitor makes of them.
#include <cups/ipp.h>

#include <cstring>

#include "FuzzMachine.h"
#include "IppSupplies.h"
#include "platform/cups/CupsPrinterStatus.h"

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
};

ssize_t readInput(void* context, ipp_uchar_t* buffer, size_t bytes) {
    auto* in = static_cast<Input*>(context);
    const std::size_t n = std::min(bytes, in->size);
    std::memcpy(buffer, in->data, n);
    in->data += n;
    in->size -= n;
    return static_cast<ssize_t>(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    Input input{data, size};
    ipp_t* response = ippNew();
    if (ippReadIO(&input, readInput, 1, nullptr, response) == IPP_STATE_DATA) {
        qmx::IppPrinterAttributes attributes;
        qmx::CupsPrinterStatus::readAttributes(response, attributes);
        IppSupplies supplies = readIppSupplies(attributes);
        for (const IppSupply& ink : supplies.inks) levelText(ink.level);
    }
    ippDelete(response);
    return 0;
}
