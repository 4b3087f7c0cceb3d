#pragma once
// One qmx4 command line carried out on the adapters already installed: qmx4's main and the fuzz
// target of its command line share it.
#include <functional>
#include <string>
#include <vector>

// args: the arguments after the program's name. Each leading -v or --verbose is taken off and
// `verbose` called for it. Answers the exit code: 0 done, 1 failed, 2 bad arguments.
int runCommandLine(std::vector<std::string> args, const std::function<void()>& verbose);
