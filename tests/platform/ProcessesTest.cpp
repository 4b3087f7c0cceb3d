// Running programs with an argument vector (no shell), their input, working folder and exit codes.
#include <gtest/gtest.h>

#include "platform/posix/SpawnProcesses.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

TEST(Processes, ArgumentsReachTheProgramAsTheyAre) {
    TempMachine machine;
    qmx::SpawnProcesses processes;
    const std::string odd = "a b; touch hacked $(id) `id` \"q\" *";
    writeText(machine.root() / "source", "bytes");
    qmx::ProcessOptions options;
    options.workingDirectory = machine.root().string();
    EXPECT_EQ(processes.run("cp", {"source", odd}, options), 0);
    EXPECT_EQ(readText(machine.root() / odd), "bytes");
    EXPECT_FALSE(fs::exists(machine.root() / "hacked"));
}

TEST(Processes, StandardInputAndExitCodes) {
    TempMachine machine;
    qmx::SpawnProcesses processes;
    qmx::ProcessOptions options;
    options.workingDirectory = machine.root().string();
    options.standardInput = "line one\nline two\n";
    options.hidden = true;
    EXPECT_EQ(processes.run("tee", {"copy"}, options), 0);
    EXPECT_EQ(readText(machine.root() / "copy"), options.standardInput);

    options.standardInput.clear();
    options.hidden = true;
    EXPECT_EQ(processes.run("false", {}, options), 1);
    EXPECT_EQ(processes.run("cat", {}, options), 0);  // no input: it ends at once
    EXPECT_EQ(processes.run("no-such-program-qmx4", {}, options), -1);
    EXPECT_EQ(processes.run("/bin/true", {}, options), 0);
    options.workingDirectory = (machine.root() / "missing").string();
    EXPECT_EQ(processes.run("true", {}, options), -1);
    options.workingDirectory.clear();
    options.standardInput = std::string(1 << 20, 'x');  // more than a pipe holds
    EXPECT_EQ(processes.run("cat", {}, options), -1);
}
