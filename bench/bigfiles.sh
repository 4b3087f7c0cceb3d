#!/usr/bin/env bash
# Large files that used to take quadratic time: a registry hive of 80000 keys (`qmx4 registry get`
# of one value) and a preset of 20000 swatches (`qmx4 preset`). Each goal is under a second at the
# full size. The baseline build takes minutes there, so the two builds are compared side by side
# at a tenth of the size, where the quadratic growth already shows, and the current build alone is
# timed at the full size (best of RUNS runs, 3 by default).
#   bench/bigfiles.sh BIN_DIR WORK_DIR SOURCE_DIR BASELINE_DIR
set -euo pipefail
bin=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
old=$("$here/baseline.sh" "$3" "$4")
runs=${RUNS:-3}

source "$here/machine.sh"
fresh_machine "$bin" "$work"

# hive KEYS: the current user's hive with KEYS keys of one value each, and the installer language last.
hive() {
  local file
  file=$("$bin/qmx4" machine path)/Users/$(id -un)/registry.reg
  mkdir -p "$(dirname "$file")"
  awk -v n="$1" 'BEGIN {
    print "Windows Registry Editor Version 5.00"
    for (i = 0; i < n; i++) printf "\n[HKEY_CURRENT_USER\\SOFTWARE\\Bench\\Key%06d]\n\"Value\"=dword:%08x\n", i, i
    print "\n[HKEY_CURRENT_USER\\SOFTWARE\\ZOVAVeze]\n\"Installer Language\"=\"1031\""
  }' >"$file"
}

# palette SWATCHES FILE: a copy of a shipped preset with that many swatches.
palette() {
  local sample=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK/vinyl-signage.ovpreset.xml
  awk -v n="$1" '/<palette>/ {
      print
      for (i = 0; i < n; i++)
        printf "    <swatch><swatch_name>Swatch %d</swatch_name><input><R>%d</R><G>%d</G><B>7</B></input><output><R>1</R><G>2</G><B>3</B></output><swatch_enabled>true</swatch_enabled></swatch>\n", i, i % 256, int(i / 256) % 256
      skip = 1; next }
    /<\/palette>/ { skip = 0 }
    !skip' "$sample" >"$2"
}

key='HKCU\SOFTWARE\ZOVAVeze'
# best NAME COMMAND...: the best wall-clock time of $runs runs, and the processor time (user and
# system) of that run, which shows the work done even on a machine busy with other things.
best() {
  local name=$1 b= cpu= real user sys
  shift
  for _ in $(seq "$runs"); do
    read -r real user sys < <({ TIMEFORMAT='%3R %3U %3S'; time "$@" >/dev/null; } 2>&1)
    real=$(awk -v t="$real" 'BEGIN {printf "%d", t * 1000}')
    if [ -z "$b" ] || [ "$real" -lt "$b" ]; then
      b=$real
      cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%d", (u + s) * 1000}')
    fi
  done
  printf '%-28s best:   after %6s ms   (processor %s ms)\n' "$name" "$b" "$cpu"
}

echo "Runs of each: $runs"
hive 8000
side_by_side "registry get, 8000 keys" "$runs" "$work" -- "$old" registry get "$key" 'Installer Language' \
  -- "$bin/qmx4" registry get "$key" 'Installer Language'
hive 80000
best "registry get, 80000 keys" "$bin/qmx4" registry get "$key" 'Installer Language'

palette 2000 "$work/p2000.ovpreset.xml"
side_by_side "preset show, 2000 swatches" "$runs" "$work" -- "$old" preset "$work/p2000.ovpreset.xml" \
  -- "$bin/qmx4" preset "$work/p2000.ovpreset.xml"
palette 20000 "$work/p20000.ovpreset.xml"
best "preset show, 20000 swatches" "$bin/qmx4" preset "$work/p20000.ovpreset.xml"
rm -rf "$work"
