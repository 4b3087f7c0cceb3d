// The product operations the benchmarks time, one per run of this program:
//   product_bench md5 FILE     the file's digest through getFileMD5
//   product_bench list         the installed products listed for the machine's printers (their count)
#include <cstdio>
#include <cstring>

#include "platform/embedded/EmbeddedMachine.h"
#include "platform/ports/Text.h"
#include "product/FileDigest.h"
#include "product/ProductList.h"

int main(int argc, char** argv) {
    // As qmx4 runs a command: the suite's diagnostics are not shown.
    qmx::EmbeddedMachine machine(qmx::StdioDiagnostics::Mode::silent);
    if (argc == 3 && std::strcmp(argv[1], "md5") == 0) {
        std::printf("%s\n", qmx::toUtf8(getFileMD5(qmx::fromUtf8(argv[2]))).c_str());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        ProductList list;
        std::fprintf(stderr, "%d\n", list.loadProductNames());
        return 0;
    }
    std::fprintf(stderr, "usage: product_bench md5 FILE | list\n");
    return 2;
}
