// Every test program runs on the embedded machine's adapters; each test points them at a fresh
// temporary machine (TempMachine) and replaces single ports for its own scope.
#include <gtest/gtest.h>

#include "platform/embedded/EmbeddedMachine.h"
#include "platform/gcab/GcabCabinets.h"

int main(int argc, char** argv) {
    qmx::EmbeddedMachine machine;
    qmx::GcabCabinets cabinets;  // presets travel as cabinet blobs
    qmx::ScopedAdapter<qmx::Cabinets> cabinetsInstalled(cabinets);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
