# The include rule of the layers, as a table. The adapter families are the folders of platform/
# other than ports/. A file may include a family's headers when the row of its folder (the longest
# that matches) lists that family, or when it is an entry file below. Folders without a row
# (tests/, bench/, fuzz/) may include anything. Files under platform/ include no module above them
# (devres, catalog, ...): what the platform includes with quotes is under platform/.
#
#   folder               families its files may include
set(QMX4_INCLUDE_RULE
  "catalog             |"
  "inkgauge            |"
  "huematch            |"
  "jobfeeder           |"
  "host                |"
  "devres              |"
  "platform/ports      |"
  "platform/posix      |posix"
  "platform/embedded   |embedded posix"
  "platform/qt         |qt"
  "platform/cups       |cups"
  "platform/gcab       |gcab"
  "platform/icu        |icu"
  "platform/testing    |testing"
)

# Entry files: a program's main, which installs the program's adapters, and a plugin's own entry
# file, which hands out its family's adapters. They may include any family.
set(QMX4_ENTRY_FILES
  host/main.cpp
  host/CommandsPlugin.cpp
  host/QtCommandsPlugin.cpp
  jobfeeder/main.cpp
  jobfeeder/SchedulerPlugin.cpp
  platform/cups/CupsPlugin.cpp
  platform/icu/IcuPlugin.cpp
)

# A plugin's interface: a header of its family that names only ports, the one header of the family
# that the code loading the plugin (platform/embedded/Plugin.h) may include.
set(QMX4_PLUGIN_INTERFACES
  platform/cups/CupsPlugin.h
  platform/icu/IcuPlugin.h
)

# Files that still include across the rule, with the families they may include until the work
# named beside them takes the include off. Remove a row when its file keeps the rule.
#   file                         families        why
set(QMX4_INCLUDE_EXCEPTIONS
  "host/InkMonitorCommand.cpp   |qt              |starts Qt: a command of qmx4's plugin of commands, which links it"
  "host/WizardCommand.cpp       |qt              |starts Qt: a command of qmx4's plugin of commands, which links it"
  "host/Offscreen.h             |qt embedded     |starts Qt offscreen, for commands of qmx4's plugin of commands"
  "host/ScreenshotCommand.cpp   |qt              |drives the dialogs through Qt: a command of qmx4's plugin of commands"
  "host/PrinterQueueCommand.cpp |embedded        |the CUPS server's name for printer list (SpoolerChoice)"
  "host/MachineCommand.cpp      |embedded        |machine init: the embedded machine's folders (Machine)"
  "host/Preconditions.cpp       |embedded        |names the embedded machine's folder (Machine)"
  "host/TaskCommand.cpp         |embedded        |the embedded task scheduler's trigger times"
  "host/TasksTimer.cpp          |embedded        |the machine folder the timer's unit names (Machine)"
  "host/TasksCommand.cpp        |embedded        |tasks list and run-due: the embedded task scheduler's files"
)
