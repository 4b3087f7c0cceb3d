#!/usr/bin/env bash
# Costs that should follow the question, not the size of the machine: qmx4 and JobFeeder4 on a
# machine of 100 printers x 1000 queued jobs and of 1000 scheduled tasks, each against the same
# work on a machine of 1 printer x 10 jobs and of 2 tasks; and the cost of starting at all
# (qmx4 machine path, JobFeeder4 with a 1 KiB file against cp). Every pair alternates; medians
# and best times of RUNS runs (11 by default) are shown with their ratio. With BIG=1 also JobFeeder4
# sending one 256 MiB file to a new printer, against cp (BIG_RUNS pairs, 12 by default).
#   bench/scale.sh BIN_DIR WORK_DIR [BEFORE_BIN_DIR]
# With BEFORE_BIN_DIR (an older build or install), each row is measured for both builds in the
# same run, alternating, and shown side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
after=$(cd "$1" && pwd)
work=$2
before=${3:+$(cd "$3" && pwd)}
runs=${RUNS:-11}
# shellcheck source=timing.sh
. "$here/timing.sh"

rm -rf "$work"
mkdir -p "$work"
product=VJ1618-CMYK
driver="Mutoh VJ-1618 QMX4"
head -c 1024 /dev/urandom >"$work/small.prn"

# make_machine NAME PRINTERS JOBS TASKS: a machine in WORK/NAME, set up by the qmx4 of BIN_DIR.
make_machine() {
  local m=$work/$1 printers=$2 jobs=$3 tasks=$4
  export QMX4_MACHINE=$m
  "$after/qmx4" machine init >/dev/null
  local files=()
  for i in $(seq "$jobs"); do files+=("$work/small.prn"); done
  for p in $(seq "$printers"); do
    "$after/qmx4" printer add "P$p" "$driver" >/dev/null
    "$after/JobFeeder4" "P$p" "${files[@]}"
  done
  "$after/qmx4" task add P1 head-clean "$m/ProgramData/Orvane/QMX4/Products/$product.ovprod.xml" Mon "2027-01-04 14:30" >/dev/null
  local tasks_dir=$m/Windows/Tasks one
  one=$(find "$tasks_dir" -name '*.job' | head -1)
  for t in $(seq 2 "$tasks"); do cp "$one" "$tasks_dir/Task $t.job"; done
}

echo "Making the machines in $work (100 printers x 1000 jobs takes a while) ..."
make_machine small 1 10 2
make_machine big 100 1000 1000
small=$work/small
big=$work/big

# time_ms MACHINE COMMAND...: the microseconds one run takes (its output is dropped). The clock is
# the shell's own, so that no process started to read it counts in the time.
time_ms() {
  local m=$1 t0 t1
  shift
  t0=${EPOCHREALTIME/[.,]/}
  QMX4_MACHINE=$m "$@" >/dev/null 2>&1 || true
  t1=${EPOCHREALTIME/[.,]/}
  echo $((t1 - t0))
}
us_to_ms() { awk -v u="$1" 'BEGIN {printf "%.1f", u / 1000}'; }

# row NAME BASELINE_KIND -- ARGS...: times the pair of one row for each build, alternating.
#   BASELINE_KIND "machines": ARGS run on the big machine against the small one
#   BASELINE_KIND "cp":       JobFeeder4 ARGS against cp of the 1 KiB file, on the small machine
#   BASELINE_KIND "none":     ARGS alone, on the small machine
row() {
  local name=$1 kind=$2
  shift 3
  local builds=("$after")
  [ -n "$before" ] && builds=("$before" "$after")
  declare -A times
  for _ in $(seq "$runs"); do
    for b in "${builds[@]}"; do
      local cmd=("$b/${1}" "${@:2}")
      case $kind in
        machines)
          times[$b.a]+=" $(time_ms "$big" "${cmd[@]}")"
          times[$b.b]+=" $(time_ms "$small" "${cmd[@]}")" ;;
        cp)
          times[$b.a]+=" $(time_ms "$small" "${cmd[@]}")"
          rm -f "$work/copy.prn"
          times[$b.b]+=" $(time_ms "$small" cp "$work/small.prn" "$work/copy.prn")" ;;
        none)
          times[$b.a]+=" $(time_ms "$small" "${cmd[@]}")"
          times[$b.b]+=" 1000" ;;
        big)
          QMX4_MACHINE=$small "$b/qmx4" printer remove Big >/dev/null 2>&1 || true
          QMX4_MACHINE=$small "$b/qmx4" printer add Big "$driver" >/dev/null
          sync
          times[$b.a]+=" $(time_ms "$small" "${cmd[@]}")"
          rm -f "$work/copy.prn"
          sync
          times[$b.b]+=" $(time_ms "$small" cp "$work/big.prn" "$work/copy.prn")" ;;
      esac
    done
  done
  for b in "${builds[@]}"; do
    local label=after
    [ "$b" = "$before" ] && label=before
    local am bm ab bb
    am=$(printf '%s\n' ${times[$b.a]} | median)
    bm=$(printf '%s\n' ${times[$b.b]} | median)
    ab=$(printf '%s\n' ${times[$b.a]} | sort -n | head -1)
    bb=$(printf '%s\n' ${times[$b.b]} | sort -n | head -1)
    if [ "$kind" = none ]; then
      printf '%-44s %-6s median %7s ms   best %7s ms\n' "$name" "$label" "$(us_to_ms "$am")" "$(us_to_ms "$ab")"
    else
      printf '%-44s %-6s median %7s / %7s ms = %5s x   best %5s x\n' "$name" "$label" "$(us_to_ms "$am")" \
        "$(us_to_ms "$bm")" "$(ratio "$am" "$bm")" "$(ratio "$ab" "$bb")"
    fi
  done
}

echo "Runs of each: $runs (medians and best; ratios against the baseline of each row)"
row "qmx4 machine path" none -- qmx4 machine path
row "JobFeeder4 P1 1 KiB file / cp" cp -- JobFeeder4 P1 "$work/small.prn"
row "qmx4 printer list 100x1000 / 1x10" machines -- qmx4 printer list
row "qmx4 printer jobs P1 1000 / 10 jobs" machines -- qmx4 printer jobs P1
row "JobFeeder4 P1 FILE, P1 1000 / 10 jobs" machines -- JobFeeder4 P1 "$work/small.prn"
row "qmx4 tasks 1000 / 2 tasks" machines -- qmx4 tasks
if [ "${BIG:-0}" = 1 ]; then
  head -c $((256 * 1024 * 1024)) /dev/urandom >"$work/big.prn"
  cat "$work/big.prn" >/dev/null  # both sides start from the page cache
  runs=${BIG_RUNS:-12} row "JobFeeder4 Big 256 MiB file / cp" big -- JobFeeder4 Big "$work/big.prn"
  cmp "$work/big.prn" "$(QMX4_MACHINE=$small "$after/qmx4" printer data Big "$(QMX4_MACHINE=$small "$after/qmx4" printer jobs Big | awk 'NR==3 {print $1}')")" ||
    { echo "THE JOB DIFFERS FROM ITS FILE" >&2; exit 1; }
fi
rm -rf "$work"
