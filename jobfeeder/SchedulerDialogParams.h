#pragma once
// What the scheduler dialog is opened with (its creation parameter).
class HeadScheduler;
class Language;
class NozzleScheduler;

struct SchedulerDialogParams {
    Language* language;                // source of every text
    HeadScheduler* headScheduler;      // the head-cleaning task
    NozzleScheduler* nozzleScheduler;  // the nozzle-check task
};
