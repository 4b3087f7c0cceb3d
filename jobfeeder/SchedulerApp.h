#pragma once
// Scheduler mode of JobFeeder4: the maintenance scheduler dialog of one printer.
#include <memory>
#include <string>

#include "language/Language.h"

class SchedulerApp {
public:
    // Loads the language the settings choose (an unloaded language gives empty texts).
    SchedulerApp();
    SchedulerApp(const SchedulerApp&) = delete;
    SchedulerApp& operator=(const SchedulerApp&) = delete;

    // Makes sure the task scheduler's service runs, finds the product whose driver serves the
    // printer and shows the scheduler dialog for it; a message box says why when it cannot.
    void run(const std::u16string& printerName);

private:
    std::unique_ptr<Language> language_;
};
