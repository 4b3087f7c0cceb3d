#pragma once
#include <filesystem>

// The data a new machine is set up with: QMX4_DATA when set, else the build's data folder.
std::filesystem::path dataFolder();
// The folder that holds this program (and the suite's other programs beside it).
std::filesystem::path programFolder();
