#!/usr/bin/env bash
# Palette lookups against std::unordered_map, in one run (see PaletteBench.cpp).
#   bench/palette.sh BIN_DIR WORK_DIR      (ROUNDS=5 by default)
set -euo pipefail
bin=$1
work=$2
source "$(dirname "$0")/machine.sh"
fresh_machine "$bin" "$work"
"$bin/palette_bench" "$QMX4_MACHINE/ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK/vinyl-signage.ovpreset.xml" "${ROUNDS:-5}"
