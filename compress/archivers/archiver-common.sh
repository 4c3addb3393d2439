# Shared by PKZIP, PKUNZIP, LHARC, ARCA and ARCE, the archivers TALVOPAC
# starts with its packing and unpacking command lines. They run Debian's zip,
# unzip, jlha (package jlha-utils) and arc.
#
# Every argument after the options names a file. Each is made absolute before
# it reaches a tool, so that no name can be taken for an option, and every
# expansion is quoted. The exit code is 0 only when every named file is in
# the packet, or when every entry of the packet has been unpacked whole; 1
# otherwise, 2 for a command line that is not understood.
#
# Packets hold plain file names. Unpacking goes into a fresh directory first;
# only when that has worked are the unpacked files moved into the current
# directory (replacing files of the same name), so that a damaged packet
# leaves nothing half unpacked and nothing reaches another directory.

set -u
program=${0##*/}
work=""
trap 'if [ -n "$work" ]; then rm -rf -- "$work"; fi' EXIT
trap 'exit 1' HUP INT TERM

fail() {
  printf '%s: %s\n' "$program" "$*" >&2
  exit 1
}

usage() {
  printf 'usage: %s %s\n' "$program" "$*" >&2
  exit 2
}

warn() {
  printf '%s: %s\n' "$program" "$*" >&2
}

need_tool() {
  command -v "$1" >/dev/null 2>&1 || fail "$1 is not installed (Debian package $2)"
}

# absolute NAME: the name as an absolute path.
absolute() {
  case $1 in
    /*) printf '%s' "$1" ;;
    *) printf '%s/%s' "$(pwd)" "$1" ;;
  esac
}

# make_work DIRECTORY: a fresh private directory inside DIRECTORY, in $work.
make_work() {
  work=$(mktemp -d "$1/.talvo-archiver.XXXXXX") || fail "cannot make a work directory in $1"
}

# in_directory_of FILE COMMAND...: runs the command in the file's directory,
# with the file's own name last, so that the packet records the name alone.
in_directory_of() {
  file=$(absolute "$1")
  shift
  (cd -- "${file%/*}/" && "$@" "${file##*/}")
}

# move_unpacked: moves the files unpacked into $work into the current
# directory. Anything but plain files (links, directories, devices) makes the
# packet suspect: then nothing is moved.
move_unpacked() {
  for entry in "$work"/* "$work"/.[!.]* "$work"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    if [ -L "$entry" ] || [ ! -f "$entry" ]; then
      fail "the packet holds something other than plain files: ${entry##*/}"
    fi
  done
  for entry in "$work"/* "$work"/.[!.]* "$work"/..?*; do
    [ -f "$entry" ] || continue
    mv -f -T -- "$entry" "./${entry##*/}" || fail "cannot move ${entry##*/} into place"
  done
}

# replace_packet PACKET NEW: the new version of the packet takes its place.
replace_packet() {
  mv -f -T -- "$2" "$1" || fail "cannot replace $1"
}
