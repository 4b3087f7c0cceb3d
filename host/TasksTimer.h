#pragma once
// qmx4 tasks timer install|remove|show [--files-only]: the systemd user timer that runs the
// scheduler's round (`qmx4 tasks run-due`) of this machine every minute.
#include <string>
#include <vector>

// args: after "timer". Answers the exit code.
int tasksTimer(const std::vector<std::string>& args);
