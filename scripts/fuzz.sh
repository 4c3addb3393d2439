#!/bin/sh
# Builds the fuzz targets with clang and runs each for a bounded time, first
# over its kept regression inputs. Usage: scripts/fuzz.sh [seconds per target]
set -e
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DTALVO_FUZZ=ON -DTALVO_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
status=0
for target in "$build"/bin/fuzz_*; do
  name=${target##*/fuzz_}
  corpus="$build/corpus/$name"
  regressions="$root/tests/fuzz/regressions/$name"
  mkdir -p "$corpus"
  echo "== $name ($seconds s)"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$target" "$regressions"/* >/dev/null 2>&1 || { echo "   regression input fails"; status=1; continue; }
  fi
  mkdir -p "$build/crashes/$name"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 \
      -artifact_prefix="$build/crashes/$name/" "$corpus" >"$build/$name.log" 2>&1; then
    echo "   FAILED: see $build/$name.log and $build/crashes/$name/"
    status=1
  fi
done
exit $status
