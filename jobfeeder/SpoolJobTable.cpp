#include "jobfeeder/SpoolJobTable.h"

#include <chrono>
#include <system_error>

#include "jobfeeder/SpoolJobThread.h"

SpoolJobTable::~SpoolJobTable() {
    // The records and the end count outlive every thread: a thread not waited for is joined here.
    for (std::thread& t : threadHandles)
        if (t.joinable()) t.join();
}

bool SpoolJobTable::addJob(qmx::wstring_view filePath, qmx::wstring_view printerName) {
    if (jobCount >= maxJobs) return false;
    SpoolJob& job = jobs[jobCount];
    qmx::copyToBuffer(job.filePath, SpoolJob::filePathChars, filePath);
    qmx::copyToBuffer(job.printerName, SpoolJob::printerNameChars, printerName);
    qmx::copyToBuffer(job.title, SpoolJob::titleChars, maintenanceJobTitle);
    try {
        threadHandles[jobCount] = std::thread([this, &job, &result = results[jobCount]] {
            result = spoolJobThread(&job);
            std::lock_guard<std::mutex> g(endLock_);
            ++endedCount_;
            ended_.notify_all();
        });
    } catch (const std::system_error&) {
        return false;  // no thread could be created
    }
    ++jobCount;
    return true;
}

bool SpoolJobTable::waitForJobs() {
    // One wait covers every thread, however many there are.
    std::unique_lock<std::mutex> lock(endLock_);
    bool allEnded = ended_.wait_for(lock, std::chrono::milliseconds(waitTimeout), [this] { return endedCount_ == jobCount; });
    lock.unlock();
    if (!allEnded) return false;
    for (int i = 0; i < jobCount; ++i) threadHandles[i].join();
    return true;
}
