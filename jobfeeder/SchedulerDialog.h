#pragma once
// The maintenance scheduler dialog (resource 376 of JobFeeder4): two switches for the weekly
// nozzle-check and head-cleaning tasks, seven day boxes and one start for both. Every change is
// written to the task scheduler at once; OK only says whether tasks were created or deleted.
#include "jobfeeder/SchedulerDialogParams.h"
#include "platform/ports/Dialogs.h"

namespace scheduler_dialog {
constexpr int dialogId = 376;
constexpr int pictureId = 54691;  // bitmap of control 1005
constexpr int iconId = 102;       // the dialog's window icon

constexpr int picture = 1005;
constexpr int description = 1006;
constexpr int nozzleCheckSwitch = 1004;
constexpr int headCleaningSwitch = 1007;
constexpr int daysFrame = 1388;
constexpr int monday = 1369;  // the day boxes follow to Sunday, 1375
constexpr int startFrame = 1001;
constexpr int startDateCaption = 1002;
constexpr int startTimeCaption = 1003;
constexpr int startDate = 1021;
constexpr int startTime = 1022;
}  // namespace scheduler_dialog

// The template of dialog 376; one scheduler dialog is open at a time in a process.
const qmx::DialogTemplate& schedulerDialogTemplate();

// A procedure for one opening of the dialog. It keeps that dialog's parameters, language and the
// flags tasksCreated and tasksDeleted itself. It answers false to every message, so the platform
// keeps its default handling.
qmx::DialogProc schedulerDialogProc();
