#pragma once
// A printer's weekly maintenance task of one kind ("head-clean" or "nozzle-check"), made and read
// through the scheduler classes of JobFeeder4, as its scheduler dialog does.
#include <optional>
#include <string>

#include "jobfeeder/HeadScheduler.h"
#include "jobfeeder/NozzleScheduler.h"

class PrinterTask {
public:
    static constexpr const char* kinds[] = {"head-clean", "nozzle-check"};

    // An unknown kind is said on standard error and gives no task.
    PrinterTask(const std::string& kind, const std::u16string& printer, Product* product, Language* language);
    PrinterTask(const PrinterTask&) = delete;
    PrinterTask& operator=(const PrinterTask&) = delete;

    // Null for an unknown kind (a Scheduler is used through its own kind, never deleted through its base).
    Scheduler* operator->() const { return scheduler_; }
    explicit operator bool() const { return scheduler_ != nullptr; }

private:
    std::optional<HeadScheduler> head_;
    std::optional<NozzleScheduler> nozzle_;
    Scheduler* scheduler_ = nullptr;
};
