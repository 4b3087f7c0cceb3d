#pragma once
// The status monitor of printers that publish their state as a status file of raw bytes,
// "PrStatus", over TFTP: every refresh fetches it with the system's TFTP client and keeps its first
// 192 bytes. Numbers in the file are big-endian.
#include <array>
#include <cstdint>

#include "InkMonitor.h"

class QMX4_EXPORT MutohTFTPStatusMon : public InkMonitor {
public:
    explicit MutohTFTPStatusMon(std::u16string printerName);
    MutohTFTPStatusMon(const MutohTFTPStatusMon&) = default;
    MutohTFTPStatusMon& operator=(const MutohTFTPStatusMon&) = default;
    ~MutohTFTPStatusMon() override;

    // Fetches the status file; true when one of at least 192 bytes was read into statusBlock.
    bool refreshStatus() override;
    // Slot i (1 to 8) as a signed 16-bit percentage; index 9 reads the first half of the waste field.
    std::int32_t getInkLevel(std::int32_t index) override;
    // 100 minus the signed 32-bit waste value.
    std::int32_t getCollectorLevel() override;
    // "Printing", "No media", "Ink not charged", "Cover open or lever up", "Ready" or "Unknown".
    std::u16string getPrinterStatus() override;

    static constexpr std::size_t statusSize = 192;

    // Keeps the first statusSize bytes of a fetched status file in statusBlock; false when the file
    // is shorter or cannot be read (the last two said as diagnostics).
    bool readStatusFile(const std::u16string& path);

protected:
    // The first 192 bytes of the last status file that was long enough (zeros before the first).
    std::array<std::uint8_t, statusSize> statusBlock{};

private:
    std::int32_t readSigned32(std::size_t offset) const;
    std::int16_t readSigned16(std::size_t offset) const;
};
