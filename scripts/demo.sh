#!/bin/sh
# Copies the sample node afresh into the build tree and runs the suite's main
# job on it: TALVOSET prepares the configuration, then the system check of
# TALVOU looks the node over (when TALVOU has been built).
set -e
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/$build/bin"
node="$root/$build/demo/node"
rm -rf "$root/$build/demo"
mkdir -p "$node"
cp -R "$root/samples/node/." "$node/"
mkdir -p "$node/INBOUND"
chmod 600 "$node/KIVRAN/KIVRAN.RAW"
cd "$node/KIVRAN"
# The suite's programs live in the Kivran area, where the system check looks
# for them.
for program in "$bin"/TALVO*; do
  ln -s "$program" .
done
# The sample's DOS paths name drive C:, which is this node's directory.
TALVO_DRIVE_C="$node"
export TALVO_DRIVE_C
PATH="$bin:$PATH"
export PATH
echo "== Kivran area: $node/KIVRAN"
echo "== TALVOSET"
"$bin/TALVOSET"
if [ -x "$bin/TALVOU" ]; then
  echo "== TALVOU S CHECK"
  "$bin/TALVOU" S CHECK
fi
echo "== Files of the node"
ls -l "$node/KIVRAN"
