#!/bin/sh
# Renders every manual page in the directory $1 with groff's warnings on; any
# warning or error fails.
command -v groff >/dev/null 2>&1 || { echo "groff is not installed (package groff-base)"; exit 77; }
status=0
for page in "$1"/*.1 "$1"/*.7; do
  out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1) || status=1
  if [ -n "$out" ]; then
    printf '%s:\n%s\n' "$page" "$out"
    status=1
  fi
done
count=$(ls "$1"/*.1 "$1"/*.7 | wc -l)
[ "$count" -ge 14 ] || { echo "only $count pages"; status=1; }
exit $status
