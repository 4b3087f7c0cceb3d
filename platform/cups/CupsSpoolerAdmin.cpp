/*
 * Refuses every change to printers and jobs with SpoolerChange::systemOwned and gives no path for
 * a job's data. The spool folder it names is "spool/CUPS/" under the system directory of the files
 * port.
 */
#include "platform/cups/CupsSpoolerAdmin.h"

#include "platform/ports/Files.h"

namespace qmx {

SpoolerChange CupsSpoolerAdmin::addPrinter(wstring_view, wstring_view, wstring_view) { return SpoolerChange::systemOwned; }

SpoolerChange CupsSpoolerAdmin::removePrinter(wstring_view) { return SpoolerChange::systemOwned; }

SpoolerChange CupsSpoolerAdmin::setPrinterStatus(wstring_view, std::uint32_t) { return SpoolerChange::systemOwned; }

SpoolerChange CupsSpoolerAdmin::setJobStatus(wstring_view, std::uint32_t, std::uint32_t) { return SpoolerChange::systemOwned; }

wstring CupsSpoolerAdmin::jobDataPath(wstring_view, std::uint32_t) { return {}; }

wstring CupsSpoolerAdmin::spoolFolder() { return FilesPort::current().systemDirectory() + u"/spool/CUPS/"; }

}  // namespace qmx
