#pragma once
// JobFeeder4's scheduler mode is a plugin of the program (libJobFeeder4Scheduler, loaded through
// platform/embedded/Plugin.h): it brings the catalogue and Qt, which a maintenance job never needs.

// The plugin's file and its entry: shows the scheduler of the printer on the desktop (or says
// that there is none) and answers the program's exit code.
inline constexpr char schedulerPluginFile[] = "libJobFeeder4Scheduler.so.4";
inline constexpr char schedulerPluginEntry[] = "qmx4RunScheduler";
using SchedulerPluginEntry = int(const char16_t* printerName);
