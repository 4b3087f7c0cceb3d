#!/usr/bin/env bash
# Product integrity work side by side with the least a baseline must do for the same result, in one
# run: getFileMD5 of a 256 MiB file against md5sum; and the listing of 100 installed products (each
# a copy of the sample product; ink-set variants of five printer models, so five drivers, each with a
# printer, and every product is listed) against md5sum hashing every file the definitions name and
# xmllint --schema validating every definition, once each, as the listing checks each product once
# (one parse of its definition, one digest of each file). The two alternate, every run is timed;
# best and median times are shown.
#   bench/products.sh BIN_DIR WORK_DIR      (RUNS=5 by default)
set -euo pipefail
bin=$1
work=$2
runs=${RUNS:-5}

rm -rf "$work"
mkdir -p "$work"
export QMX4_MACHINE=$work/machine
# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"

# compare NAME SUITE_COMMAND BASELINE_COMMAND: times both, alternating (commands are shell text).
compare() {
  local name=$1 suite=$2 base=$3 suite_times=() base_times=() t0 t1
  for _ in $(seq "$runs"); do
    t0=$(now_ms); eval "$suite" >/dev/null 2>&1; t1=$(now_ms); suite_times+=($((t1 - t0)))
    t0=$(now_ms); eval "$base" >/dev/null 2>&1; t1=$(now_ms); base_times+=($((t1 - t0)))
  done
  local sb bb sm bm
  sb=$(printf '%s\n' "${suite_times[@]}" | sort -n | head -1)
  bb=$(printf '%s\n' "${base_times[@]}" | sort -n | head -1)
  sm=$(printf '%s\n' "${suite_times[@]}" | median)
  bm=$(printf '%s\n' "${base_times[@]}" | median)
  printf '%-26s best:   suite %6s ms   baseline %6s ms   ratio %s\n' "$name" "$sb" "$bb" "$(ratio "$sb" "$bb")"
  printf '%-26s median: suite %6s ms   baseline %6s ms   ratio %s\n' "" "$sm" "$bm" "$(ratio "$sm" "$bm")"
  printf '%-26s runs:   suite %s; baseline %s\n' "" "${suite_times[*]}" "${base_times[*]}"
}

echo "Making a 256 MiB file and a machine with 100 products in $work ..."
head -c $((256 * 1024 * 1024)) /dev/urandom >"$work/big.bin"
"$bin/qmx4" machine init >/dev/null
products=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Products
presets=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Presets
schema=$QMX4_MACHINE/Windows/System32/spool/drivers/w32x86/3/ovprod.xsd
sample=VJ1618-CMYK
for i in $(seq -w 1 100); do
  id="BENCH-$i"
  sed -e "s|<prod_id>$sample</prod_id>|<prod_id>$id</prod_id>|" \
      -e "s|<printer_name>[^<]*</printer_name>|<printer_name>Bench driver $((10#$i % 5))</printer_name>|" \
      "$products/$sample.ovprod.xml" >"$products/$id.ovprod.xml"
  cp -r "$products/$sample" "$products/$id"
  mkdir -p "$presets/$id"
  sed "s|<prod_id>$sample</prod_id>|<prod_id>$id</prod_id>|" "$presets/$sample/default.ovpreset.xml" >"$presets/$id/default.ovpreset.xml"
done
for d in 0 1 2 3 4; do "$bin/qmx4" printer add "Bench printer $d" "Bench driver $d" >/dev/null; done
rm -rf "$products/$sample" "$products/$sample.ovprod.xml" "$presets/$sample"

# What the baseline hashes: every file a definition names with a digest (ICC, devmode, PRNs, graphics).
named=()
for def in "$products"/*.ovprod.xml; do
  id=$(basename "$def" .ovprod.xml)
  for f in "$products/$id"/ICC/* "$products/$id"/devmode/*.dm "$products/$id"/PRNs/nozzle_check.prn "$products/$id"/graphics/*; do
    named+=("$f")
  done
done
definitions=("$products"/*.ovprod.xml)
echo "$(printf '%s\n' "${named[@]}" | wc -l) named files in ${#definitions[@]} definitions"

listed=$("$bin/product_bench" list 2>&1 >/dev/null | tail -1)
[ "$listed" = 100 ] || { echo "the listing gave $listed products, not 100" >&2; exit 1; }
[ "$("$bin/product_bench" md5 "$work/big.bin" 2>/dev/null | tail -1)" = "$(md5sum <"$work/big.bin" | cut -d' ' -f1)" ] ||
  { echo "getFileMD5 differs from md5sum" >&2; exit 1; }
cat "$work/big.bin" >/dev/null  # both sides start from the page cache

echo "Runs of each: $runs"
compare "getFileMD5, 256 MiB" '"$bin/product_bench" md5 "$work/big.bin"' 'md5sum "$work/big.bin"'
compare "listing 100 products" '"$bin/product_bench" list' \
  'md5sum "${named[@]}"; xmllint --noout --schema "$schema" "${definitions[@]}"'
rm -rf "$work"
