# Helpers of the benchmark scripts (sourced): clock, ratio, median and a side-by-side timing loop.
# The shell's own clock: no process started to read it counts in a time.
now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / (b > 0 ? b : 1)}'; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# side_by_side NAME RUNS OUT_DIR -- OLD_COMMAND... -- NEW_COMMAND...: runs both alternately, times
# every run, prints best and median of each and their ratio, and fails when the two outputs differ.
side_by_side() {
  local name=$1 runs=$2 out=$3
  shift 4
  local old=() new=()
  while [ "$1" != "--" ]; do old+=("$1"); shift; done
  shift
  new=("$@")
  local old_times=() new_times=() t0 t1
  for _ in $(seq "$runs"); do
    t0=$(now_ms); "${old[@]}" >"$out/old.txt"; t1=$(now_ms); old_times+=($((t1 - t0)))
    t0=$(now_ms); "${new[@]}" >"$out/new.txt"; t1=$(now_ms); new_times+=($((t1 - t0)))
  done
  local ob nb om nm
  ob=$(printf '%s\n' "${old_times[@]}" | sort -n | head -1)
  nb=$(printf '%s\n' "${new_times[@]}" | sort -n | head -1)
  om=$(printf '%s\n' "${old_times[@]}" | median)
  nm=$(printf '%s\n' "${new_times[@]}" | median)
  printf '%-28s best:   before %6s ms   after %6s ms   before/after %s\n' "$name" "$ob" "$nb" "$(ratio "$ob" "$nb")"
  printf '%-28s median: before %6s ms   after %6s ms   before/after %s\n' "" "$om" "$nm" "$(ratio "$om" "$nm")"
  if cmp -s "$out/old.txt" "$out/new.txt"; then
    echo "                             same output ($(wc -l <"$out/new.txt") lines)"
  else
    echo "                             OUTPUTS DIFFER" >&2
    diff "$out/old.txt" "$out/new.txt" | head -5 >&2
    return 1
  fi
}
