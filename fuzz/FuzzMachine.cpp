/*
 * Sets up one temporary machine per process for fuzzing. get builds it once, and the constructor
 * makes a randomly named folder under the temp directory, copies the driver folder of sourceData()
 * beneath it and points Machine at that root. It then builds Adapters, which holds a silent
 * EmbeddedMachine and ScopedAdapter members for console, diagnostics, message boxes and processes,
 * all backed by Silence. write puts bytes at a path relative to the root, and the destructor
 * deletes the whole folder.
 */
#include "FuzzMachine.h"

#include <fstream>
#include <random>

#include "platform/embedded/EmbeddedMachine.h"
#include "platform/embedded/Machine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/MessageBox.h"
#include "platform/ports/Process.h"

namespace fs = std::filesystem;

namespace qmx::fuzz {

namespace {

// Swallows every line and box; a box answers its default button, as the console's boxes do.
class Silence : public Console, public Diagnostics, public MessageBoxes, public Processes {
public:
    void write(Stream, std::string_view) override {}
    int show(const MessageBoxRequest&) override { return IDOK; }
    // No process is started; every run answers -1.
    int run(const std::string&, const std::vector<std::string>&, const ProcessOptions&) override { return -1; }
};

struct Adapters {
    EmbeddedMachine embedded{StdioDiagnostics::Mode::silent};
    Silence silence;
    ScopedAdapter<Console> console{silence};
    ScopedAdapter<Diagnostics> diagnostics{silence};
    ScopedAdapter<MessageBoxes> boxes{silence};
    ScopedAdapter<Processes> processes{silence};
};

}  // namespace

FuzzMachine& FuzzMachine::get() {
    static FuzzMachine machine;
    return machine;
}

FuzzMachine::FuzzMachine() {
    std::random_device rd;
    // Two random numbers make the name unlikely to clash with another fuzzing process.
    root_ = fs::temp_directory_path() / ("qmx4-fuzz-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(driverFolder());
    fs::copy(sourceData() / "driver", driverFolder(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Machine::setRoot(root_);
    // Because it is static, Adapters is built once, after setRoot, and lives until the process
    // ends.
    static Adapters adapters;
}

FuzzMachine::~FuzzMachine() {
    std::error_code ec;
    // The error_code form reports failure through ec instead of throwing during destruction.
    fs::remove_all(root_, ec);
}

fs::path FuzzMachine::driverFolder() const { return root_ / "Windows/System32/spool/drivers/w32x86/3"; }

fs::path FuzzMachine::write(const fs::path& relative, std::string_view bytes) const {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace qmx::fuzz
