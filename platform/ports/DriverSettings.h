#pragma once
// The printer driver's settings buffer (its DEVMODE): the platform's public part (device name,
// paper), then the driver's private block, which the spooler adapters make and hand on whole. What
// the print set-up reads in the private block is its own (huematch/PrinterSettings.h). A buffer
// comes from the driver and any program may change it, so every offset is checked against its size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ports/Export.h"
#include "platform/ports/Text.h"

namespace qmx {

// DocumentProperties modes.
constexpr std::uint32_t DM_OUT_BUFFER = 2;
constexpr std::uint32_t DM_IN_PROMPT = 4;
constexpr std::uint32_t DM_IN_BUFFER = 8;

// Paper of the public part, in 0.1 mm.
struct PaperSize {
    int width = 0;
    int length = 0;
};
constexpr PaperSize paperA4{2100, 2970};

namespace driver_settings {
constexpr std::size_t publicSize = 220;  // DEVMODEW's own size (dmSize)
// The private block of the settings this machine's drivers hand out ("TFSM" at its offset 4, then
// zeros where the driver keeps its preset and flags).
constexpr std::size_t privateSize = 45568;
// The most a settings buffer can hold: both parts give their sizes in 16 bits.
constexpr std::size_t maxSize = 2 * 0xFFFF;
}  // namespace driver_settings

// A fresh buffer for a printer: the public part names the device (its first 31 characters) and
// the paper, the private block holds the marker, an empty preset blob and the flag at 0.
QMX4_EXPORT std::vector<std::uint8_t> makeDriverSettings(wstring_view deviceName, PaperSize paper);

// Whether the buffer is settings of that shape: a public part that gives its own size and the
// private block's, adding up to the buffer's size.
QMX4_EXPORT bool isDriverSettings(std::span<const std::uint8_t> settings);

// The paper the public part names (portrait), else A4.
QMX4_EXPORT PaperSize paperOf(std::span<const std::uint8_t> settings);

// DocumentProperties answered from a printer's stored settings: mode 0 gives their size;
// DM_OUT_BUFFER copies them into `output`; with DM_IN_BUFFER `input` is taken instead when it is
// settings of the same shape, and given back in `output` with DM_OUT_BUFFER. IDOK, or -1 when a
// buffer is too small, the input is refused or the mode is not one of these. Nothing is stored.
QMX4_EXPORT std::int32_t answerDocumentProperties(std::span<const std::uint8_t> stored, std::span<std::uint8_t> output,
                                                  std::span<const std::uint8_t> input, std::uint32_t mode);

}  // namespace qmx
