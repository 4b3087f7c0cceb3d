#!/usr/bin/env bash
# `qmx4 import` of a 10000-colour ASE file (RGB, CMYK, Lab and Gray in turn) into an empty preset of
# one's own, against the npm package ase-utils decoding the same file in node plus writing the
# preset the import made once. Runs alternate; best and median of each and their ratio. ase-utils
# is installed into the build folder when the benchmark runs; without npm (or the registry) the
# baseline is skipped and said so, and the import alone is timed on a file the suite exports.
#   bench/palette_import.sh BIN_DIR WORK_DIR NPM_DIR       (RUNS=5, COLOURS=10000 by default)
set -euo pipefail
bin=$1
work=$2
npm_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
source "$here/machine.sh"
fresh_machine "$bin" "$work"
runs=${RUNS:-5}
colours=${COLOURS:-10000}

baseline=yes
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "node or npm is not installed: the baseline (ase-utils in node) is skipped"
  baseline=
elif [ ! -d "$npm_dir/node_modules/ase-utils" ] &&
  ! npm install --prefix "$npm_dir" --no-audit --no-fund --silent ase-utils@0.1.1 >/dev/null 2>&1; then
  echo "npm cannot install ase-utils (no registry?): the baseline (ase-utils in node) is skipped"
  baseline=
fi

presets=$("$bin/qmx4" machine path)/ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK
"$bin/qmx4" preset-copy "$presets/vinyl-signage.ovpreset.xml" Bench >/dev/null
mine=$(ls "$("$bin/qmx4" machine path)"/Users/*/Documents/Orvane/QMX4/Presets/VJ1618-CMYK/Bench.ovpreset.xml)
for _ in 1 2 3; do "$bin/qmx4" swatch delete "$mine" 0 >/dev/null; done
cp "$mine" "$work/empty.ovpreset.xml"

if [ -n "$baseline" ]; then
  NODE_PATH=$npm_dir/node_modules node "$here/ase_baseline.js" make "$colours" "$work/big.ase"
else
  awk -v n="$colours" '/<\/palette>|<palette\/>/ && !done {
      if ($0 ~ /<palette\/>/) { sub(/<palette\/>/, "<palette>"); print }
      for (i = 0; i < n; i++)
        printf "<swatch><swatch_name>Colour %05d</swatch_name><input><R>%d</R><G>%d</G><B>7</B></input><output><R>1</R><G>2</G><B>3</B></output><swatch_enabled>true</swatch_enabled></swatch>\n", i, i % 256, int(i / 256) % 256
      print "</palette>"; done = 1; next }
    { print }' "$work/empty.ovpreset.xml" >"$mine"
  "$bin/qmx4" export ase "$mine" "$work/big.ase" >/dev/null
fi

import() {
  cp "$work/empty.ovpreset.xml" "$mine"
  local t0 t1
  t0=$(now_ms)
  "$bin/qmx4" import "$mine" "$work/big.ase" >/dev/null
  t1=$(now_ms)
  echo $((t1 - t0))
}
import >/dev/null
cp "$mine" "$work/imported.ovpreset.xml"
echo "$(grep -c '<swatch>' "$work/imported.ovpreset.xml") swatches imported from $(stat -c %s "$work/big.ase") bytes; runs of each: $runs"

old_times=() new_times=()
for _ in $(seq "$runs"); do
  if [ -n "$baseline" ]; then
    t0=$(now_ms)
    NODE_PATH=$npm_dir/node_modules node "$here/ase_baseline.js" parse "$work/big.ase" "$work/imported.ovpreset.xml" "$work/written.xml"
    t1=$(now_ms)
    old_times+=($((t1 - t0)))
  fi
  new_times+=("$(import)")
done
nb=$(printf '%s\n' "${new_times[@]}" | sort -n | head -1)
nm=$(printf '%s\n' "${new_times[@]}" | median)
if [ -n "$baseline" ]; then
  ob=$(printf '%s\n' "${old_times[@]}" | sort -n | head -1)
  om=$(printf '%s\n' "${old_times[@]}" | median)
  printf '%-30s best:   ase-utils+write %6s ms   qmx4 import %6s ms   import/baseline %s (goal at most 2)\n' \
    "import of $colours colours" "$ob" "$nb" "$(ratio "$nb" "$ob")"
  printf '%-30s median: ase-utils+write %6s ms   qmx4 import %6s ms   import/baseline %s\n' "" "$om" "$nm" "$(ratio "$nm" "$om")"
else
  printf '%-30s best: qmx4 import %6s ms   median %6s ms (no baseline)\n' "import of $colours colours" "$nb" "$nm"
fi
rm -rf "$work"
