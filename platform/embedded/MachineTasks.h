#pragma once
#include "platform/ports/TaskScheduler.h"

namespace qmx {

// The embedded machine's task scheduler: work items as files under MACHINE/Windows/Tasks/
// (JobFile.h). `qmx4 tasks run-due` is the service that starts them when they fall due.
class QMX4_EXPORT MachineTasks : public TaskScheduler {
public:
    std::unique_ptr<WorkItemEnumerator> enumWorkItems(HRESULT& result) override;
    std::unique_ptr<WorkItem> activate(wstring_view name, HRESULT& result) override;
    std::unique_ptr<WorkItem> newWorkItem(wstring_view name, HRESULT& result) override;
    HRESULT deleteWorkItem(wstring_view name) override;
};

}  // namespace qmx
