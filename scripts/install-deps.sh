#!/bin/sh
# Installs the Debian packages that building and testing the suite needs, when
# they are missing. Runs apt-get only as root; otherwise it names what is missing.
#   scripts/install-deps.sh [fuzz]   (fuzz adds clang and its libFuzzer runtime)
set -e
packages="cmake g++ make libgtest-dev libgmock-dev faketime tmux zip unzip jlha-utils arc socat telnet expect openssh-server openssh-client groff-base man-db systemd"
[ "${1:-}" = fuzz ] && packages="$packages clang libclang-rt-14-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q $missing >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q $missing >/dev/null; }
else
  echo "Missing Debian packages (tests that need them are skipped):$missing" >&2
fi
