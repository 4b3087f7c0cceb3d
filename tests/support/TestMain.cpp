// Every test program runs on the embedded machine's adapters; each test points them at a fresh
// temporary machine (TempMachine) and replaces single ports for its own scope.
#include <gtest/gtest.h>

#include "platform/embedded/EmbeddedMachine.h"

int main(int argc, char** argv) {
    qmx::EmbeddedMachine machine;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
