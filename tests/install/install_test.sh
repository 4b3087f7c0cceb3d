#!/usr/bin/env bash
# The Debian package of a build, unpacked into a temporary root, sets up a machine and reads its
# product from there: the installed programs find their libraries and data relative to themselves,
# and no path of the build folder is left in them.
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qmx4-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/packages/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libxerces-c libicu libacl1 libfmt libstdc++6 liblcms2; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib"
done

if dpkg-deb -c "$deb" | grep -E 'CMakeFiles|\.cmake$|\.o$'; then fail "the package holds files of the build"; fi

root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
for program in "$bin/qmx4" "$bin/JobFeeder4" "$root"/usr/lib*/libOvCatalog4.so.4 "$root"/usr/lib*/libqmx4*.so.4 \
  "$root"/usr/lib*/libqmx4icu.so.4 "$root"/usr/lib*/libqmx4cups.so.4 "$root"/usr/lib*/libJobFeeder4Scheduler.so.4; do
  [ -e "$program" ] || fail "$program is not in the package"
  if grep -q -F "$build" "$program"; then fail "$program names the build folder $build"; fi
done
# The data's libraries are installed as built: no run path of theirs may name the build folder.
while IFS= read -r -d '' library; do
  if readelf -d "$library" | grep -E 'R(UN)?PATH' | grep -q -F "$build"; then
    fail "$library has the build folder $build as its run path"
  fi
done < <(find "$root/usr/share/qmx4" -name '*.so' -print0)
[ -f "$root/usr/share/qmx4/driver/BidiStandIn.so" ] || fail "the stand-in status library is not in the package"
[ -f "$root/usr/include/qmx4/product/Product.h" ] || fail "the public headers are not in the package"

# The build folder's data and libraries must not be what the installed programs use.
export QMX4_MACHINE=$work/machine
unset QMX4_DATA LD_LIBRARY_PATH
"$bin/qmx4" machine init >"$work/init.out" || { cat "$work/init.out"; fail "qmx4 machine init"; }
grep -q -F "The machine is ready." "$work/init.out" || fail "machine init did not finish"
product=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml
"$bin/qmx4" product "$product" >"$work/product.out" || { cat "$work/product.out"; fail "qmx4 product"; }
grep -q "VJ1618-CMYK" "$work/product.out" || { cat "$work/product.out"; fail "qmx4 product shows no product id"; }

"$bin/qmx4" printer add "Install test" "Mutoh VJ-1618 QMX4" >/dev/null
nozzle=$QMX4_MACHINE/ProgramData/Orvane/QMX4/Products/VJ1618-CMYK/PRNs/nozzle_check.prn
"$bin/JobFeeder4" "Install test" "$nozzle" || fail "JobFeeder4"
cmp "$("$bin/qmx4" printer data "Install test" 1)" "$nozzle" || fail "the job is not the file sent"

# A maintenance job loads neither Qt nor ICU; the scheduler's plugin comes from the package's own
# library folder, and without it the program says which file is missing and what to do.
LD_DEBUG=files "$bin/JobFeeder4" "Install test" "$nozzle" 2>"$work/loaded.txt" || fail "JobFeeder4 with LD_DEBUG"
if grep -E 'file=[^ ]*(libQt6|libicu)' "$work/loaded.txt"; then fail "JobFeeder4's spool mode loads Qt or ICU"; fi
plugin=$(ls "$root"/usr/lib*/libJobFeeder4Scheduler.so.4)
mv "$plugin" "$work/plugin.so"
status=0
"$bin/JobFeeder4" "Install test" >"$work/scheduler.out" 2>"$work/scheduler.err" || status=$?
mv "$work/plugin.so" "$plugin"
[ "$status" -ne 0 ] || fail "JobFeeder4 without its scheduler plugin exits 0"
grep -q -F "$plugin is missing" "$work/scheduler.err" && grep -q "Debian package qmx4" "$work/scheduler.err" ||
  { cat "$work/scheduler.err"; fail "a missing plugin is not named with what to do"; }
# The installed stand-in status library loads into the installed programs without a run path.
"$bin/qmx4" printer add "Install ink" "Aficio MP W7140 QMX4" >/dev/null
"$bin/qmx4" standin "Install ink" model="Aficio MP W7140" online=1 error=0 status=3 trays="1 2" papers="10 11" \
  rests="100 50" counters="1 2" counts="12345 678" supplies="1 2 3 4 5" quantities="20 35 60 70 15" >/dev/null ||
  fail "qmx4 standin"
"$bin/qmx4" ink "Install ink" >"$work/ink.out" || { cat "$work/ink.out"; fail "qmx4 ink through the installed stand-in library"; }
echo "The unpacked package works: $(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -c "$deb" | wc -l) entries"
