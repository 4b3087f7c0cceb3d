#pragma once
// The fixture of the tests that run qmx4 command lines, each test on a machine of its own set up
// by `qmx4 machine init`.
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

namespace qmx::test {

class Qmx4Test : public ::testing::Test {
protected:
    Qmx4Test() { EXPECT_EQ(qmx4("machine init"), 0); }

    // Runs qmx4 with the arguments (already quoted for the shell); `out` gets standard output and error.
    int qmx4(const std::string& arguments) { return runQmx4Line(arguments, machine.root(), out); }

    TempMachine machine;
    std::string out;
};

}  // namespace qmx::test
