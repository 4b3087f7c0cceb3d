#pragma once
#include "jobfeeder/Scheduler.h"

// The weekly head cleaning of a printer: "PRINTER HeadClean", sending the product's head-cleaning files.
class HeadScheduler final : public Scheduler {
public:
    HeadScheduler(Product* product, Language* language, std::u16string printerName);
    void prepareTask(std::u16string printerName, Product* product) override;
};
