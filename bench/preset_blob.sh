#!/usr/bin/env bash
# The preset blob round trip of the sample product's largest preset: in process against the gcab
# program over temporary files, in one run (see PresetBlobBench.cpp).
#   bench/preset_blob.sh BIN_DIR WORK_DIR      (ROUNDS=50 by default)
set -euo pipefail
bin=$1
work=$2
source "$(dirname "$0")/machine.sh"
fresh_machine "$bin" "$work"
presets=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK
largest=$presets/$(ls -S "$presets" | head -n 1)
"$bin/preset_blob_bench" "$largest" "$work/scratch" "${ROUNDS:-50}"
