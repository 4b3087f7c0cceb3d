#pragma once

// Makes sure the task scheduler's service "Schedule" runs: true when it is in any state but
// stopped or stop pending, or when it was started and reached the running state. Waits for a
// pending service as long as it makes progress (sleeping a tenth of its wait hint, 1 to 10 s).
bool ensureScheduleServiceRunning();
