#pragma once
// The jobs of one spool-mode run: a record and a thread per file, all running at once.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "jobfeeder/SpoolJob.h"
#include "platform/ports/Text.h"

class SpoolJobTable {
public:
    static constexpr int maxJobs = 1000;

    SpoolJobTable() = default;
    ~SpoolJobTable();
    SpoolJobTable(const SpoolJobTable&) = delete;
    SpoolJobTable& operator=(const SpoolJobTable&) = delete;

    // Fills the next record and starts its thread; false when the table is full or no thread can be
    // started (the record is then not counted and the next call reuses it).
    bool addJob(qmx::wstring_view filePath, qmx::wstring_view printerName);
    // Waits until every started job thread has ended, or until waitTimeout has passed (false: the
    // threads still running are then to end with the process).
    bool waitForJobs();

    std::array<std::thread, maxJobs> threadHandles;
    // Filled record by record as jobs are added: left uncleared, so that a run of one job does not
    // clear (and so touch) the whole table.
    std::array<SpoolJob, maxJobs> jobs;
    // What became of each job (spoolJobThread's answer), once its thread has ended.
    std::array<unsigned, maxJobs> results{};
    std::int32_t jobCount = 0;
    // -1000 as an unsigned number of milliseconds: about 49.7 days, a bounded wait.
    std::uint32_t waitTimeout = static_cast<std::uint32_t>(-1000);

private:
    std::mutex endLock_;
    std::condition_variable ended_;
    std::int32_t endedCount_ = 0;
};
