// Running programs with an argument vector (no shell), their input, working folder and exit codes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/posix/SpawnProcesses.h"
#include "support/TempMachine.h"

using namespace qmx::test;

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

// A program past its time limit is ended, with what it started; one within it is waited for.
TEST(Processes, AProgramPastItsTimeLimitIsEndedWithWhatItStarted) {
    TempMachine machine;
    qmx::SpawnProcesses processes;
    qmx::ProcessOptions options;
    options.timeLimit = 10000;
    EXPECT_EQ(processes.run("sh", {"-c", "exit 3"}, options), 3);

    options.timeLimit = 300;
    const std::string child = (machine.root() / "child").string();
    EXPECT_EQ(processes.run("sh", {"-c", "sleep 60 & echo $! >'" + child + "'; wait"}, options), qmx::processTimedOut);
    const std::string pid = readText(child);
    ASSERT_FALSE(pid.empty());
    // Ended (a killed process may take a moment to go): gone, or a zombie waiting for its new parent.
    const fs::path stat = "/proc/" + pid.substr(0, pid.find('\n')) + "/stat";
    auto ended = [&] { return !fs::exists(stat) || readText(stat).find(") Z ") != std::string::npos; };
    for (int i = 0; i < 100 && !ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ended());
}
