#!/usr/bin/env bash
# Listing a product's 2000 presets (`qmx4 presets`, the preset list of the catalogue) with the
# current build and with the baseline build side by side: both list the same files of one machine
# and must print the same list. Best and median of RUNS runs each (5 by default).
#   bench/presetlist.sh BIN_DIR WORK_DIR SOURCE_DIR BASELINE_DIR
set -euo pipefail
bin=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
old=$("$here/baseline.sh" "$3" "$4")
runs=${RUNS:-5}

source "$here/machine.sh"
fresh_machine "$bin" "$work"
product=VJ1618-CMYK
shared=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Presets/$product
sample=$shared/vinyl-signage.ovpreset.xml
have=$(ls "$shared" | wc -l)
echo "Making $((2000 - have)) more presets in $shared ..."
for i in $(seq 1 $((2000 - have))); do
  sed -e "s|<preset_id>[0-9]*</preset_id>|<preset_id>$((1000000 + i))</preset_id>|" \
      -e "s|<name>[^<]*</name>|<name>Bench preset $i</name>|" "$sample" >"$shared/bench-$(printf %04d "$i").ovpreset.xml"
done

echo "Runs of each: $runs"
side_by_side "2000 presets listed" "$runs" "$work" -- "$old" presets "$product" -- "$bin/qmx4" presets "$product"
rm -rf "$work"
