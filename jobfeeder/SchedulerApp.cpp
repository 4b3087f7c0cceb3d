/*
 * Shows the maintenance scheduler dialog for one printer in the chosen language. The constructor
 * loads the language named in the global settings. run then checks the scheduler service, looks up
 * the product for the printer's model and builds a head and a nozzle scheduler on the stack; both
 * share that product and language. The dialog gets only raw pointers to these locals, so they must
 * stay alive while it runs.
 */
#include "jobfeeder/SchedulerApp.h"

#include "jobfeeder/HeadScheduler.h"
#include "jobfeeder/NozzleScheduler.h"
#include "jobfeeder/ScheduleService.h"
#include "jobfeeder/SchedulerDialog.h"
#include "platform/ports/MessageBox.h"
#include "product/Product.h"
#include "product/ProductList.h"
#include "settings/GlobalSettings.h"

namespace {

constexpr char16_t messageTitle[] = u"QMX4 Scheduler";

}  // namespace

SchedulerApp::SchedulerApp() : language_(std::make_unique<Language>()) {
    language_->setLanguage(GlobalSettings().getLanguage());
}

void SchedulerApp::run(const std::u16string& printerName) {
    if (!ensureScheduleServiceRunning()) {
        qmx::messageBox(nullptr,
                        u"Windows' scheduler service is not running.  You must start this service before using this utility.",
                        messageTitle, qmx::MB_OK | qmx::MB_ICONINFORMATION);
        return;
    }
    // The listing's last product for the printer's driver, checked in full.
    std::unique_ptr<Product> product =
        ProductList::productForDriver(ProductList::getPrinterModelName(printerName), Product::Check::full);
    // Without a product neither scheduler can be prepared, so the run stops here with the
    // localized message.
    if (!product) {
        qmx::messageBox(nullptr, language_->getString(u"error_no_product_installed"), messageTitle,
                        qmx::MB_OK | qmx::MB_ICONINFORMATION);
        return;
    }
    HeadScheduler headScheduler(product.get(), language_.get(), printerName);
    NozzleScheduler nozzleScheduler(product.get(), language_.get(), printerName);
    // These are addresses of locals of run; they are valid only until run returns.
    SchedulerDialogParams params{language_.get(), &headScheduler, &nozzleScheduler};
    qmx::runDialog(schedulerDialogTemplate(), nullptr, schedulerDialogProc(), &params);
}
