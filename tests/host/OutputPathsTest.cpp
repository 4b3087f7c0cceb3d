// Paths a person names on qmx4's command line: empty ones are refused as bad arguments, and the
// files written where they point never replace a link, a FIFO or a device.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "preset/Preset.h"
#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// Helpers that build shell-quoted arguments for qmx4 command lines and search its combined output.
class OutputPathsTest : public Qmx4Test {
protected:
    // The shared vinyl signage preset of VJ1618-CMYK, in single quotes because each command line
    // goes through sh. A path holding a single quote would break this quoting.
    std::string vinyl() const {
        return "'" + qmx::toUtf8(Preset::getGlobalFolderPath(u"VJ1618-CMYK")) + "vinyl-signage.ovpreset.xml'";
    }
    // A single-quoted path under the temporary machine's root.
    std::string at(const std::string& name) const { return "'" + (machine.root() / name).string() + "'"; }
    bool said(const std::string& text) const { return out.find(text) != std::string::npos; }
};

TEST_F(OutputPathsTest, AnEmptyPathIsABadArgument) {
    // Each line has exactly one empty path, in an input or an output position. Every line must
    // exit 2 and say "empty".
    for (const std::string& line : std::vector<std::string>{"export ase " + vinyl() + " ''", "export corel '' " + at("x.xml"),
                                    "preset-pack " + vinyl() + " ''", "preset-unpack VJ1618-CMYK '' " + at("x.xml"),
                                    "preset-unpack VJ1618-CMYK " + at("blob") + " ''", "preview chart 1,2,3 ''",
                                    "preview palette '' " + at("x.png"), "preset ''", "lookup '' 1,2,3",
                                    "validate ''", "product ''", "config VJ1618-CMYK ''",
                                    "swatch delete '' 0", "text --product '' Title", "text --language '' Title",
                                    "task add P head '' MON '2027-01-04 10:00'",
                                    "screenshot ink P ''"}) {
        EXPECT_EQ(qmx4(line), 2) << line << "\n" << out;
        EXPECT_TRUE(said("empty")) << line << "\n" << out;
    }
}

TEST_F(OutputPathsTest, ALinkIsFollowedAndKept) {
    writeText(machine.root() / "real.ase", "old");
    fs::create_symlink(machine.root() / "real.ase", machine.root() / "link.ase");
    // Exporting through the link writes its target and leaves the link itself in place. The target
    // now begins with the ASE signature instead of "old".
    ASSERT_EQ(qmx4("export ase " + vinyl() + " " + at("link.ase")), 0) << out;
    EXPECT_TRUE(fs::is_symlink(machine.root() / "link.ase"));
    EXPECT_EQ(readText(machine.root() / "real.ase").substr(0, 4), "ASEF");

    // preset-pack also writes through the same link, and the target then has the blob's fixed
    // size.
    ASSERT_EQ(qmx4("preset-pack " + vinyl() + " " + at("link.ase")), 0) << out;
    EXPECT_TRUE(fs::is_symlink(machine.root() / "link.ase"));
    EXPECT_EQ(fs::file_size(machine.root() / "real.ase"), Preset::blobSize);
}

TEST_F(OutputPathsTest, AFifoNobodyReadsIsRefusedAndKept) {
    const fs::path fifo = machine.root() / "pipe";
    // The FIFO is made with mode 0600 and nobody ever opens it for reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& line : std::vector<std::string>{"export ase " + vinyl() + " " + at("pipe"), "export corel " + vinyl() + " " + at("pipe"),
                                    "preset-pack " + vinyl() + " " + at("pipe"),
                                    "preview chart 1,2,3 " + at("pipe") + " --size 20x20"}) {
        // Each writer must fail with exit 1 rather than block waiting for a reader. Afterwards the
        // FIFO must still be a FIFO, not replaced by a regular file.
        EXPECT_EQ(qmx4(line), 1) << line << "\n" << out;
        EXPECT_TRUE(fs::is_fifo(fifo)) << line;
    }
}

}  // namespace
