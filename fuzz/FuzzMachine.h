#pragma once
// The machine a fuzz target works on: a fresh folder of its own in the temporary folder, with the
// embedded machine's adapters installed and the driver's schemas and language tables in place.
// Nothing is printed: console, diagnostics and message boxes go nowhere, so the fuzzer's own
// report stays readable. No program is ever started (the processes port answers "not started").
// Made on first use, removed when the process ends.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qmx::fuzz {

class FuzzMachine {
public:
    // The one machine of this process.
    static FuzzMachine& get();

    const std::filesystem::path& root() const { return root_; }
    // The suite's own sample files (data/ of the sources): schemas, language tables, presets.
    static std::filesystem::path sourceData() { return QMX4_SOURCE_DATA; }
    // MACHINE/Windows/System32/spool/drivers/w32x86/3: schemas and language tables.
    std::filesystem::path driverFolder() const;
    // Writes the bytes to a file below the machine, making its folders and replacing the file.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const;

    FuzzMachine(const FuzzMachine&) = delete;
    FuzzMachine& operator=(const FuzzMachine&) = delete;

private:
    FuzzMachine();
    ~FuzzMachine();

    std::filesystem::path root_;
};

// The fuzzer's input as bytes.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace qmx::fuzz
