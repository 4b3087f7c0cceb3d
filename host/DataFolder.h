#pragma once
#include <filesystem>

// The data a new machine is set up with: QMX4_DATA when set, else the build's data folder.
std::filesystem::path dataFolder();
