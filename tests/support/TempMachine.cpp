/*
 * Gives each test a fresh folder under the system temporary directory, set as the Machine root for
 * the object's lifetime and removed afterwards. The install methods copy built data folders into
 * fixed places below the root, overwriting existing files, and the free helpers read and write
 * whole files as raw bytes and turn paths into the suite's wide text.
 */
#include "support/TempMachine.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/embedded/Machine.h"

namespace fs = std::filesystem;

TempMachine::TempMachine() {
    std::random_device rd;
    // Two concatenated random numbers make a name clash between concurrent test programs unlikely.
    root_ = fs::temp_directory_path() / ("qmx4-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_);
    qmx::Machine::setRoot(root_);
}

TempMachine::~TempMachine() {
    qmx::Machine::setRoot({});
    std::error_code ec;
    // Removal errors land in ec so the destructor does not throw over a leftover folder.
    fs::remove_all(root_, ec);
}

std::u16string TempMachine::path(const std::string& relative) const { return wide(root_ / relative); }

void TempMachine::installDriverFiles() const {
    fs::path driver = root_ / "Windows/System32/spool/drivers/w32x86/3";
    fs::create_directories(driver);
    fs::copy(fs::path(QMX4_DATA_DIR) / "driver", driver, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void TempMachine::installProducts() const {
    fs::path products = root_ / "ProgramData/Orvane/QMX4/Products";
    fs::create_directories(products);
    fs::copy(fs::path(QMX4_DATA_DIR) / "products", products, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void TempMachine::installPresets() const {
    fs::path presets = root_ / "ProgramData/Orvane/QMX4/Presets";
    fs::create_directories(presets);
    fs::copy(fs::path(QMX4_DATA_DIR) / "presets", presets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void writeText(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::u16string wide(const fs::path& p) { return qmx::fromUtf8(p.string()); }
