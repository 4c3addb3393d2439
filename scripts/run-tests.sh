#!/bin/bash
# Runs every test through ctest with one short line per test: CTest pads each
# line with dots to the longest test name, which here makes lines of some 300
# characters, and adds the parameter of a parameterised test as bytes. The
# output of a failing test follows its line in full.
# Usage: scripts/run-tests.sh BUILD_DIR [ctest options...]
build=$1
shift
ctest --test-dir "$build" --output-on-failure "$@" |
  sed -u -E -e '/^ +Start +[0-9]+: /d' \
    -e '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /{s/ \.+/ /; s/([^ ]) {2,}/\1 /g; s/ # GetParam\(\) = .* ([^ ]+ [0-9.]+ sec)$/ \1/}'
exit "${PIPESTATUS[0]}"
