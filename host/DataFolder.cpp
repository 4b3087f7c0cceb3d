/*
 * Locates the data folder (non-empty QMX4_DATA, else the build default) and the running
 * executable's folder.
 */
#include "DataFolder.h"

#include <cstdlib>

std::filesystem::path dataFolder() {
    if (const char* d = std::getenv("QMX4_DATA"); d && *d) return d;
    return QMX4_DATA_DIR;
}

std::filesystem::path programFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}
