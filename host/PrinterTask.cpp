/*
 * Builds the scheduler of the named kind in its own optional member and points scheduler_ at it;
 * an unknown kind leaves scheduler_ null.
 */
#include "PrinterTask.h"

#include "platform/ports/Console.h"

PrinterTask::PrinterTask(const std::string& kind, const std::u16string& printer, Product* product, Language* language) {
    if (kind == "head-clean") scheduler_ = &head_.emplace(product, language, printer);
    else if (kind == "nozzle-check") scheduler_ = &nozzle_.emplace(product, language, printer);
    else qmx::printErr("qmx4: \"%s\" is no task kind (head-clean or nozzle-check)\n", kind);
}
