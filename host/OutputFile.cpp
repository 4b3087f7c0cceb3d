/*
 * Passes the bytes to the files port's writeOutputFile, which answers 0 or an errno value. Any
 * nonzero value becomes one line on standard error.
 */
#include "OutputFile.h"

#include <cerrno>
#include <system_error>

#include "platform/ports/Console.h"
#include "platform/ports/Files.h"

namespace {

std::string writeErrorText(int error) {
    if (error == ENXIO) return "nothing reads from it (a FIFO is written only while its reader waits)";
    if (error == EOPNOTSUPP) return "a socket is no file to write";
    // Any other error number reads as the standard library's generic text for it.
    return std::generic_category().message(error);
}

}  // namespace

bool writeOutputFile(const std::u16string& path, std::string_view bytes) {
    int error = qmx::FilesPort::current().writeOutputFile(path, bytes);
    if (error == 0) return true;
    qmx::printErr(u"qmx4: cannot write %ws: %s; nothing was changed\n", path, writeErrorText(error));
    return false;
}
