#!/usr/bin/env bash
# JobFeeder4 spooling into the embedded spooler, side by side with cp of the same files into the
# same file system: one 256 MiB file, and 200 files of 1 MiB in one run. The two alternate, every
# run is timed, and every job is checked byte for byte against its file. Best and median times are
# shown: on a machine shared with other work the best of each is the fairer comparison.
#   bench/jobfeeder.sh BIN_DIR WORK_DIR      (RUNS=5 by default)
set -euo pipefail
bin=$1
work=$2
runs=${RUNS:-5}

rm -rf "$work"
mkdir -p "$work/src/many" "$work/copies"
export QMX4_MACHINE=$work/machine
printer="Bench printer"
spool=$QMX4_MACHINE/Windows/System32/spool/PRINTERS

fresh_queue() {
  "$bin/qmx4" printer remove "$printer" >/dev/null 2>&1 || true
  "$bin/qmx4" printer add "$printer" "Mutoh VJ-1618 QMX4" >/dev/null
}
# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"

echo "Making the files in $work/src ..."
head -c $((256 * 1024 * 1024)) /dev/urandom >"$work/src/big.prn"
for i in $(seq -w 1 200); do head -c $((1024 * 1024)) /dev/urandom >"$work/src/many/$i.prn"; done
cat "$work/src/big.prn" "$work/src/many/"*.prn >/dev/null  # both sides start from the page cache

# compare NAME JOBFEEDER_ARGS... -- CP_ARGS...: times both, alternating, and checks the last jobs.
compare() {
  local name=$1
  shift
  local jf=() cpa=()
  while [ "$1" != "--" ]; do jf+=("$1"); shift; done
  shift
  cpa=("$@")
  local jf_times=() cp_times=()
  for _ in $(seq "$runs"); do
    fresh_queue
    rm -rf "$work/copies" && mkdir -p "$work/copies"
    sync
    local t0 t1
    t0=$(now_ms); "$bin/JobFeeder4" "$printer" "${jf[@]}"; t1=$(now_ms)
    jf_times+=($((t1 - t0)))
    sync
    t0=$(now_ms); cp "${cpa[@]}" "$work/copies/"; t1=$(now_ms)
    cp_times+=($((t1 - t0)))
  done
  local jfb cpb jfm cpm
  jfb=$(printf '%s\n' "${jf_times[@]}" | sort -n | head -1)
  cpb=$(printf '%s\n' "${cp_times[@]}" | sort -n | head -1)
  jfm=$(printf '%s\n' "${jf_times[@]}" | median)
  cpm=$(printf '%s\n' "${cp_times[@]}" | median)
  printf '%-22s best:   JobFeeder4 %5s ms   cp %5s ms   ratio %s\n' "$name" "$jfb" "$cpb" "$(ratio "$jfb" "$cpb")"
  printf '%-22s median: JobFeeder4 %5s ms   cp %5s ms   ratio %s\n' "" "$jfm" "$cpm" "$(ratio "$jfm" "$cpm")"
  printf '%-22s runs:   JobFeeder4 %s; cp %s\n' "" "${jf_times[*]}" "${cp_times[*]}"

  local want got
  want=$(for f in "${jf[@]}"; do md5sum <"$f"; done | awk '{print $1}' | sort)
  got=$(find "$spool" -name '*.prn' -exec md5sum {} + | awk '{print $1}' | sort)
  if [ "$want" = "$got" ]; then
    echo "                       all $(echo "$want" | wc -l) job(s) delivered, byte-identical"
  else
    echo "                       JOBS DIFFER FROM THEIR FILES" >&2
    return 1
  fi
}

echo "Runs of each: $runs"
compare "one file of 256 MiB" "$work/src/big.prn" -- "$work/src/big.prn"
compare "200 files of 1 MiB" "$work/src/many/"*.prn -- "$work/src/many/"*.prn
rm -rf "$work"
