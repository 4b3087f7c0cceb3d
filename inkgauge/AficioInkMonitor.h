#pragma once
// The status monitor of printers that report their supplies through the printer maker's
// bidirectional status library, a library file in the driver folder named by the product. Every
// refresh loads it, opens the printer through it, asks for the model, the state and the supplies,
// and writes a report of all it reads to the diagnostics.
#include <cstdint>

#include "InkMonitor.h"

class QMX4_EXPORT AficioInkMonitor : public InkMonitor {
public:
    // Stores both names and refreshes once.
    AficioInkMonitor(std::u16string printerName, std::u16string bidiLibraryName);
    AficioInkMonitor(const AficioInkMonitor&) = default;
    AficioInkMonitor& operator=(const AficioInkMonitor&) = default;
    ~AficioInkMonitor() override;

    // False when a request fails: the refresh ends with its diagnostic line, says why in getFailure()
    // and keeps the last levels.
    bool refreshStatus() override;
    // 1 cyan, 2 magenta, 3 yellow, 4 black, 5 waste supply; −1 for anything else.
    std::int32_t getInkLevel(std::int32_t index) override;
    // 100 minus the waste supply.
    std::int32_t getCollectorLevel() override;
    // What the library says of the printer ("online, ready", "offline, error", ...); "unknown"
    // before it said anything.
    std::u16string getPrinterStatus() override;

protected:
    std::u16string bidiLibraryName;
    std::int32_t cyanLevel = 0;
    std::int32_t magentaLevel = 0;
    std::int32_t blackLevel = 0;
    std::int32_t yellowLevel = 0;
    std::int32_t wasteLevel = 0;

private:
    std::u16string state;
    // The level that supply identifier `supply` reports into, with its report name.
    std::int32_t* levelOf(std::uint32_t supply, const char*& name);
};
