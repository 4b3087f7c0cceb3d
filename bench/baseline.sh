#!/usr/bin/env bash
# Builds qmx4 as it was at a baseline commit into its own folder (once per commit) and prints the
# path of that qmx4. The sources come out of git with `git archive`, so no work tree or branch of
# the repository is touched.
#   bench/baseline.sh SOURCE_DIR BASELINE_DIR [COMMIT]     (COMMIT defaults to $BASELINE, else 1e421c6)
set -euo pipefail
src=$1
dir=$2
commit=$(git -C "$src" rev-parse --verify "${3:-${BASELINE:-1e421c6}}^{commit}")

if [ "$(cat "$dir/commit" 2>/dev/null)" != "$commit" ] || [ ! -x "$dir/build/bin/qmx4" ]; then
  echo "Building the baseline qmx4 of ${commit:0:7} in $dir (once) ..." >&2
  rm -rf "$dir"
  mkdir -p "$dir/src"
  git -C "$src" archive "$commit" | tar -x -C "$dir/src"
  cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir/configure.log" 2>&1
  cmake --build "$dir/build" --target qmx4 >"$dir/build.log" 2>&1
  echo "$commit" >"$dir/commit"
fi
echo "$dir/build/bin/qmx4"
