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
  "$root"/usr/lib*/libqmx4icu.so.4 "$root"/usr/lib*/libqmx4cups.so.4 "$root"/usr/lib*/libJobFeeder4Scheduler.so.4 \
  "$root"/usr/lib*/libqmx4commands.so.4 "$root"/usr/lib*/libqmx4qtcommands.so.4; do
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

# loads PROGRAM ARGS...: the files of the libraries the program loads, one a line.
loads() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u; }
# A maintenance job loads neither Qt nor ICU, and qmx4 names the machine's folders and lists its
# printers and queues without the catalogue's XML library; a command of the catalogue loads no Qt.
heavy='libQt6|libicu|libxerces|libgcab|libcups'
if loads "$bin/JobFeeder4" "Install test" "$nozzle" | grep -E 'libQt6|libicu'; then fail "JobFeeder4's spool mode loads Qt or ICU"; fi
if loads "$bin/qmx4" machine path | grep -E "$heavy"; then fail "qmx4 machine path loads a heavy library"; fi
if loads "$bin/qmx4" printer jobs "Install test" | grep -E "$heavy"; then fail "qmx4 printer jobs loads a heavy library"; fi
if loads "$bin/qmx4" products | grep -E 'libQt6'; then fail "qmx4 products loads Qt"; fi

# missing PLUGIN PROGRAM ARGS...: without the plugin, the program fails and names the file and what to do.
missing() {
  local plugin status=0
  plugin=$(ls "$root"/usr/lib*/"$1")
  shift
  mv "$plugin" "$work/plugin.so"
  "$@" >"$work/missing.out" 2>"$work/missing.err" || status=$?
  mv "$work/plugin.so" "$plugin"
  [ "$status" -ne 0 ] || fail "$* without $plugin exits 0"
  grep -q -F "$plugin is missing" "$work/missing.err" && grep -q "Debian package qmx4" "$work/missing.err" ||
    { cat "$work/missing.err"; fail "a missing plugin is not named with what to do"; }
}
missing libJobFeeder4Scheduler.so.4 "$bin/JobFeeder4" "Install test"
missing libqmx4commands.so.4 "$bin/qmx4" products
missing libqmx4commands.so.4 "$bin/qmx4" printer add "Second" "Mutoh VJ-1618 QMX4"  # the action in the plugin
missing libqmx4qtcommands.so.4 "$bin/qmx4" wizard
# The installed stand-in status library loads into the installed programs without a run path.
"$bin/qmx4" printer add "Install ink" "Aficio MP W7140 QMX4" >/dev/null
"$bin/qmx4" standin "Install ink" model="Aficio MP W7140" online=1 error=0 status=3 trays="1 2" papers="10 11" \
  rests="100 50" counters="1 2" counts="12345 678" supplies="1 2 3 4 5" quantities="20 35 60 70 15" >/dev/null ||
  fail "qmx4 standin"
"$bin/qmx4" ink "Install ink" >"$work/ink.out" || { cat "$work/ink.out"; fail "qmx4 ink through the installed stand-in library"; }
echo "The unpacked package works: $(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -c "$deb" | wc -l) entries"
