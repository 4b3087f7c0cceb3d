// qmx4 machine init on a machine whose folders other users may have written to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

// A link planted in the place of a shipped file is replaced by the file, never written through.
TEST(MachineCommand, InitReplacesALinkInPlaceOfAShippedFile) {
    TempMachine machine;
    fs::path victim = machine.root() / "victim.txt";
    writeText(victim, "precious");
    fs::path table = machine.root() / "Windows/System32/spool/drivers/w32x86/3/en.ovlang.xml";
    fs::create_directories(table.parent_path());
    fs::create_symlink(victim, table);

    ProgramResult r = runProgram("qmx4", {"machine", "init"}, machine.root());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readText(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(table));
    EXPECT_EQ(readText(table), readText(fs::path(QMX4_DATA_DIR) / "driver/en.ovlang.xml"));
}
