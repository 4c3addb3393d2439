#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from
# its seeds and the inputs that once found a fault.
#
#   scripts/fuzz.sh [seconds per target] [target...]
#
# Only the program folders the targets drive are configured, and each target
# is built on its own, so a folder that does not build fails its own target
# and no other. A crash, hang, memory blow-up, sanitizer report or build
# failure of any target gives exit code 1; the input that found it is kept in
# build-fuzz/crashes/<target>/ (copy it to tests/fuzz/regressions/<target>/).
set -u
seconds=${1:-30}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
fuzzdir="$root/tests/fuzz"
programs="events;library;route;conference;extended;compress;remote"

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(for f in "$fuzzdir"/*_fuzz.cpp; do n=${f##*/}; echo "${n%_fuzz.cpp}"; done)
fi

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is needed (Debian package clang, which brings libFuzzer)"
  exit 1
fi
mkdir -p "$build"
if ! CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DTALVO_FUZZ=ON -DTALVO_TESTS=OFF \
    -DTALVO_WERROR=OFF -DTALVO_PROGRAMS="$programs" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build/configure.log" 2>&1; then
  tail -n 30 "$build/configure.log"
  echo "fuzz: configuring failed, see $build/configure.log"
  exit 1
fi

status=0
for name in $targets; do
  target="$build/bin/fuzz_$name"
  log="$build/$name.log"
  echo "== $name ($seconds s)"
  if ! cmake --build "$build" --target "fuzz_$name" -j"$(nproc)" >"$build/$name.build.log" 2>&1; then
    tail -n 20 "$build/$name.build.log"
    echo "   BUILD FAILED: see $build/$name.build.log"
    status=1
    continue
  fi
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  # New inputs go to the first folder only; seeds and regressions stay as kept.
  inputs="$corpus"
  for kept in "$fuzzdir/seeds/$name" "$fuzzdir/regressions/$name"; do
    [ -d "$kept" ] && inputs="$inputs $kept"
  done
  # libFuzzer stops itself after max_total_time and reports a single input
  # that runs longer than its timeout; the outer limit only catches a target
  # that gets stuck outside both.
  # shellcheck disable=SC2086
  timeout --kill-after=10 $((seconds + 60)) "$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=1024 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$crashes/" $inputs >"$log" 2>&1
  code=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ $code -eq 0 ]; then
    echo "   clean, ${runs:-?} inputs run"
  else
    if [ $code -eq 124 ] || [ $code -eq 137 ]; then echo "   did not stop in time"; fi
    grep -m 3 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | sed 's/^/   /'
    echo "   FAILED (exit $code): see $log and $crashes/"
    status=1
  fi
done
exit $status
