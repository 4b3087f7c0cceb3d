#pragma once
#include "jobfeeder/Scheduler.h"

// The weekly nozzle check of a printer: "PRINTER NozzleCheck", sending the product's nozzle-check file.
class NozzleScheduler final : public Scheduler {
public:
    NozzleScheduler(Product* product, Language* language, std::u16string printerName);
    void prepareTask(std::u16string printerName, Product* product) override;
};
