// qmx4 cups ppd: the printer description of each sample product passes CUPS's own check
// (cupstestppd), names the product's printer, and the queue commands say where they work.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempMachine.h"

using namespace qmx::test;
namespace fs = std::filesystem;

namespace {

// Absolute path of CUPS's PPD checker. The first test runs it directly and skips itself when it is
// not executable there.
const char* const checker = "/usr/bin/cupstestppd";

// Each test gets its own TempMachine with driver files, products and presets installed, so `cups
// ppd` can find the sample products by their ids.
class CupsPpd : public ::testing::Test {
protected:
    void SetUp() override {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
    }
    // Runs qmx4 with the temporary machine as its root, so the commands read and write only inside
    // it.
    ProgramResult qmx4(const std::vector<std::string>& args) { return runProgram("qmx4", args, machine.root()); }

    TempMachine machine;
};

}  // namespace

TEST_F(CupsPpd, EverySampleProductsPpdPassesCupstestppd) {
    // access with X_OK tests execute permission. Skipping rather than failing keeps the suite
    // usable on hosts without the CUPS client tools.
    if (::access(checker, X_OK) != 0) GTEST_SKIP() << "cupstestppd is not installed (Debian package cups-client)";
    struct Sample {
        const char* id;
        const char* model;
        // One fragment per product that only that product's description has: a resolution, an
        // input slot or a page size. It is searched as one substring, so the newline inside it
        // must match exactly.
        const char* lines;  // lines the description must have
    };
    const Sample samples[] = {
        {"VJ1618-CMYK", "Mutoh VJ-1618 QMX4", "*DefaultResolution: 1440x720dpi\n*Resolution 1440x720dpi/1440x720dpi: "},
        {"MPW7140-CMYK", "Aficio MP W7140 QMX4", "*InputSlot Roll2/Roll 2: "},
        {"IPW2400-CMYK", "Orvane IPW-2400 QMX4", "*PageSize A1/A1: "},
    };
    for (const Sample& s : samples) {
        const fs::path ppd = machine.root() / (std::string(s.id) + ".ppd");
        // The arguments are the product id and the path of the PPD to write.
        ProgramResult made = qmx4({"cups", "ppd", s.id, ppd.string()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string text = readText(ppd);
        // Both name keys are searched with their closing quote and newline, so a model name that
        // merely starts with the expected text does not pass.
        EXPECT_NE(text.find(std::string("*NickName: \"") + s.model + "\"\n"), std::string::npos) << s.id;
        EXPECT_NE(text.find(std::string("*ModelName: \"") + s.model + "\"\n"), std::string::npos) << s.id;
        EXPECT_NE(text.find("*cupsFilter2: \"application/vnd.cups-raw application/vnd.cups-raw 0 -\"\n"), std::string::npos);
        EXPECT_NE(text.find("*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n"), std::string::npos);
        EXPECT_NE(text.find(s.lines), std::string::npos) << s.id << "\n" << text;
        // -W all makes cupstestppd report every warning category as an error. The next two checks
        // also require a PASS line and no WARN text at all.
        ProgramResult check = runProgram(checker, {"-W", "all", ppd.string()}, machine.root());
        EXPECT_EQ(check.exitCode, 0) << s.id << ":\n" << check.out << check.err;
        EXPECT_NE(check.out.find(": PASS"), std::string::npos) << check.out;
        EXPECT_EQ(check.out.find("WARN"), std::string::npos) << check.out;  // not even a warning
    }
}

TEST_F(CupsPpd, QueuesNeedTheSystemsSpoolerAndAProductWithPrintableNames) {
    // Without QMX4_SPOOLER=cups in the environment, add-queue is refused with exit 1 before any
    // queue is made, whatever the URI and product are.
    ProgramResult add = qmx4({"cups", "add-queue", "Q", "socket://127.0.0.1:9", "IPW2400-CMYK"});
    EXPECT_EQ(add.exitCode, 1);
    EXPECT_EQ(add.err, "qmx4: CUPS queues are this machine's printers only with QMX4_SPOOLER=cups; set it to make or remove one\n");
    EXPECT_EQ(qmx4({"cups", "remove-queue", "Q"}).exitCode, 1);
    // Exit 2 is a usage error: `cups` with no subcommand, and `ppd` without its output path.
    EXPECT_EQ(qmx4({"cups"}).exitCode, 2);
    EXPECT_EQ(qmx4({"cups", "ppd", "IPW2400-CMYK"}).exitCode, 2);

    const fs::path product = machine.root() / "ProgramData/Orvane/QMX4/Products/IPW2400-CMYK.ovprod.xml";
    std::string text = readText(product);
    // The 20 characters replaced are the whole old printer name. The new name holds double quotes,
    // which the PPD generator must refuse.
    text.replace(text.find("Orvane IPW-2400 QMX4"), 20, "Orvane \"IPW\" QMX4");
    writeText(product, text);
    // The product is named here by its file path rather than its id, yet the error still names it
    // by its id.
    ProgramResult ppd = qmx4({"cups", "ppd", product.string(), (machine.root() / "x.ppd").string()});
    EXPECT_EQ(ppd.exitCode, 1);
    EXPECT_EQ(ppd.err, "qmx4: product IPW2400-CMYK cannot be described in a PPD: its printer name is empty or not printable "
                       "ASCII (or holds a quote)\n");
    // A refused product leaves no partial PPD behind.
    EXPECT_FALSE(fs::exists(machine.root() / "x.ppd"));
}
