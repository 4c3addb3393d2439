#!/bin/sh
# Copies the sample node afresh into the build tree and runs the suite's main
# job on it: TALVOSET prepares the configuration, then the system check of
# TALVOU looks the node over (when TALVOU has been built), then a scripted
# local TALVORM session enters a message for a node of the index.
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
echo "== TALVOSET --check"
"$bin/TALVOSET" --check
echo "== TALVOSET"
"$bin/TALVOSET"
if [ -x "$bin/TALVOU" ]; then
  echo "== TALVOU S CHECK"
  "$bin/TALVOU" S CHECK
fi
if [ -x "$bin/TALVORM" ]; then
  echo "== TALVORM at the local console, keys from a script"
  # Each key as the operator would press it: E)nter, the recipient, an empty
  # sender (the sysop), the subject, one line, an empty line ends typing,
  # S)ave, the address 12/400, Y to confirm, Enter for no attachment, Enter
  # ends addressing, N for no library copy, N for no other message, Q)uit.
  printf 'EBob Lee\n\nTides\nHigh water at six.\n\nS12/400\nY\n\nNNQ' |
    "$bin/TALVORM" | cat
  echo "== The message file 12400.FLS it wrote"
  cat 12400.FLS
  echo "== The flow file 12400.FLO that lists it for the mailer"
  cat 12400.FLO
fi
echo "== Files of the node"
ls -l "$node/KIVRAN"
if [ -t 1 ] && [ -x "$bin/TALVORM" ]; then
  echo
  echo "To try TALVORM by hand at the local console:"
  echo "  cd $node/KIVRAN && TALVO_DRIVE_C=$node $bin/TALVORM"
  echo "and as a caller on this terminal's line (Ctrl-C or closing it hangs up):"
  echo "  cd $node/KIVRAN && TALVO_DRIVE_C=$node TALVO_COM1=stdio $bin/TALVORM 2400 1"
fi
