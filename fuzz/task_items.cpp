// A work item of the embedded task store (Windows/Tasks/NAME.job) as the two readers of the suite
// meet it: the task scheduler's adapter (`qmx4 tasks`, the scheduler dialog) reads its
// properties and triggers, and one round of the scheduler service (`qmx4 tasks run-due`) decides
// what fell due and splits its parameters into the arguments it would start it with (no program
// is started: the machine's processes port answers "not started").
#include "FuzzMachine.h"
#include "platform/embedded/TaskRunner.h"
#include "platform/ports/TaskScheduler.h"

using qmx::fuzz::FuzzMachine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    static const bool serviceRunning = (machine.write("Windows/Services/Schedule.txt", "state=running\n"), true);
    (void)serviceRunning;
    machine.write("Windows/Tasks/Fuzz.job", qmx::fuzz::bytesOf(data, size));

    qmx::HRESULT result = 0;
    if (auto item = qmx::TaskSchedulerPort::current().activate(u"Fuzz", result)) {
        qmx::wstring text;
        item->getApplicationName(text);
        item->getParameters(text);
        item->getAccountInformation(text);
        std::uint16_t count = 0;
        item->getTriggerCount(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            qmx::TASK_TRIGGER trigger{};
            item->getTrigger(i, trigger);
        }
    }
    std::vector<qmx::TaskRun> runs;
    std::vector<qmx::wstring> unreadable;
    qmx::runDueTasks(qmx::localMinutes(2027, 1, 4, 14, 30), runs, unreadable);
    return 0;
}
