#pragma once
// A printer's driver settings as the print set-up reads and changes them: after the platform's
// public part comes the driver's private block, which starts 4 bytes before the first "TFSM"
// marker (searched from offset 1); the compressed preset the driver prints with lies at block start
// + 516 and the chart-job flag at block start + 45526. A buffer comes from the driver and any
// program may change it, so settings are taken only when the flag lies inside them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ports/Export.h"

class QMX4_EXPORT PrinterSettings {
public:
    static constexpr std::size_t blobOffset = 516;
    static constexpr std::size_t chartFlagOffset = 45526;

    // The settings with their private block found; none when there is no marker or the buffer
    // ends before the chart-job flag (a marker in the first bytes gives a block that starts before
    // the buffer; the offsets still count from it).
    static std::optional<PrinterSettings> of(std::vector<std::uint8_t> bytes);
    // Where the private block starts in `bytes`; none as for `of`.
    static std::optional<std::ptrdiff_t> findBlock(const std::vector<std::uint8_t>& bytes);

    // The Preset::blobSize bytes where the driver keeps its preset.
    unsigned char* presetBlob() { return bytes_.data() + (block_ + static_cast<std::ptrdiff_t>(blobOffset)); }
    // Marks the settings as a colour chart's job.
    void markChartJob() { bytes_[static_cast<std::size_t>(block_ + static_cast<std::ptrdiff_t>(chartFlagOffset))] = 1; }

    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    PrinterSettings(std::vector<std::uint8_t> bytes, std::ptrdiff_t block) : bytes_(std::move(bytes)), block_(block) {}

    std::vector<std::uint8_t> bytes_;
    std::ptrdiff_t block_;
};
