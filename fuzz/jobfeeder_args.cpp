// JobFeeder4's command line: the input is the argument vector after the program's name, its
// arguments parted by NUL bytes, read as JobFeeder4 reads it and, with a printer and files, carried
// out in spool mode against the machine's printer "Fuzz Printer". An argument starting with
// "MACHINE/" names a file below the fuzz machine (a small print file, an empty one, a folder), so
// that the seeds can name files whatever folder the machine is made in. The spool folder is made
// afresh for every input.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzMachine.h"
#include "jobfeeder/FeederArguments.h"
#include "jobfeeder/SpoolMode.h"

namespace fs = std::filesystem;
using qmx::fuzz::FuzzMachine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    static const bool files = (machine.write("nozzle.prn", std::string(3000, '\x1b')), machine.write("empty.prn", ""),
                               fs::create_directories(machine.root() / "folder"), true);
    (void)files;
    const fs::path spool = "Windows/System32/spool/PRINTERS";
    std::error_code ec;
    fs::remove_all(machine.root() / spool, ec);
    machine.write(spool / "1/printer.txt", "name=Fuzz Printer\ndriver=Mutoh VJ-1618 QMX4\nport=LPT1:\nstatus=0x0\n");

    std::vector<std::string> args;
    std::string_view rest = qmx::fuzz::bytesOf(data, size);
    while (!rest.empty() && args.size() <= 1001) {
        std::size_t nul = rest.find('\0');
        std::string arg(rest.substr(0, nul));
        if (arg.rfind("MACHINE/", 0) == 0) arg = (machine.root() / arg.substr(8)).string();
        args.push_back(std::move(arg));
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    auto arguments = readFeederArguments(args, false);
    // A printer alone opens the scheduler's dialog: no desktop here.
    if (!arguments || arguments->words.size() < 2) return 0;
    const auto& words = arguments->words;
    runSpoolMode(words[0], std::vector<qmx::wstring>(words.begin() + 1, words.end()), arguments->tell);
    return 0;
}
