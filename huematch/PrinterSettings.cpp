/*
 * Finds the driver's private block in a settings buffer and wraps the buffer with it: `of` calls
 * `findBlock` and keeps the buffer only when a block is found.
 */
#include "PrinterSettings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr char marker[4] = {'T', 'F', 'S', 'M'};

}  // namespace

std::optional<std::ptrdiff_t> PrinterSettings::findBlock(const std::vector<std::uint8_t>& bytes) {
    // The search starts at offset 1, so a buffer of fewer than five bytes cannot hold a marker.
    if (bytes.size() < 1 + sizeof marker) return std::nullopt;
    auto found = std::search(bytes.begin() + 1, bytes.end(), std::begin(marker), std::end(marker));
    if (found == bytes.end()) return std::nullopt;
    // A marker found at offset 2 gives block -2.
    std::ptrdiff_t block = (found - bytes.begin()) - 4;
    // The flag is the last byte the suite touches; the blob lies before it.
    if (block + static_cast<std::ptrdiff_t>(chartFlagOffset) >= static_cast<std::ptrdiff_t>(bytes.size()))
        return std::nullopt;
    return block;
}

std::optional<PrinterSettings> PrinterSettings::of(std::vector<std::uint8_t> bytes) {
    std::optional<std::ptrdiff_t> block = findBlock(bytes);
    if (!block) return std::nullopt;
    return PrinterSettings(std::move(bytes), *block);
}
