/*
 * Builds one printer's nozzle-check task, whose only argument after the printer name is the
 * product's nozzle-check file.
 */
#include "jobfeeder/NozzleScheduler.h"

#include "product/Product.h"

NozzleScheduler::NozzleScheduler(Product* product, Language* language, std::u16string printerName)
    : Scheduler(language) {
    prepareTask(std::move(printerName), product);
}

void NozzleScheduler::prepareTask(std::u16string printerName, Product* product) {
    composeTask(printerName, u"NozzleCheck", {product->getNozzleCheckPRN()});
}
