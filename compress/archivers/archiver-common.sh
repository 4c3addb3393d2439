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
# Packets come from anyone who can call the node. Unpacking goes into a fresh
# directory first; only when that has worked are the unpacked files moved
# into the current directory, so that a damaged packet leaves nothing half
# unpacked and nothing reaches another directory. An arrived file never
# replaces one that is there already: it is kept under a free name. Every
# tool runs with a time limit and with every question answered "no"; a packet
# that holds more than the limits allow, names that are not plain (".",
# "..", duplicates, paths, links, directories) or that takes too long is
# refused and set aside as NAME.BAD (or NAME.B01 ...), which no unpacking
# picks up again. The limits, from the environment:
#   TALVO_UNPACK_MAX_BYTES  bytes one packet may unpack to (64 MB)
#   TALVO_UNPACK_MAX_FILES  files one packet may hold (1000)
#   TALVO_ARCHIVER_SECONDS  seconds each tool may run (300)

set -u
program=${0##*/}
work=""
max_bytes=${TALVO_UNPACK_MAX_BYTES:-67108864}
max_files=${TALVO_UNPACK_MAX_FILES:-1000}
time_limit=${TALVO_ARCHIVER_SECONDS:-300}
# Unpacked files get the modes of a new plain file, never exec bits.
plain_mode=$(printf '%o' $((0666 & ~$(umask))))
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

# limited COMMAND...: runs a tool with the time limit, every question it asks
# answered "no"; 124 when the time ran out.
limited() {
  yes n 2>/dev/null | timeout -k 5 "$time_limit" "$@"
}

# keep_aside PACKET REASON: the refused packet is renamed to NAME.BAD (or
# NAME.B01 to NAME.B99 when that is taken), so that no later run unpacks it
# again; one line says why and where it is.
keep_aside() {
  dir=${1%/*}
  name=${1##*/}
  base=${name%.*}
  for extension in BAD $(seq -f 'B%02g' 1 99); do
    aside="$dir/$base.$extension"
    [ -e "$aside" ] || [ -L "$aside" ] && continue
    if mv -n -T -- "$1" "$aside" 2>/dev/null && [ ! -e "$1" ]; then
      printf '%s: %s refused: %s; kept as %s\n' "$program" "$name" "$2" "$base.$extension" >&2
      exit 1
    fi
  done
  fail "$name refused: $2; it could not be set aside"
}

# check_listing PACKET COUNT BYTES NAMES: what the packet's listing says it
# holds must lie within the limits; the names of its entries (one a line,
# directory parts already dropped) must be plain and distinct, letter case
# ignored.
check_listing() {
  case $2$3 in *[!0-9]* | "") keep_aside "$1" "its listing cannot be read" ;; esac
  [ "$2" -le "$max_files" ] || keep_aside "$1" "it holds $2 files, more than $max_files"
  [ "$3" -le "$max_bytes" ] || keep_aside "$1" "it unpacks to $3 bytes, more than $max_bytes"
  bad=$(printf '%s\n' "$4" | LC_ALL=C awk '
    $0 == "" { next }
    $0 == "." || $0 == ".." || /[\\\/]/ || /[[:cntrl:]]/ { print "the name \"" $0 "\""; exit }
    { upper = toupper($0); if (seen[upper]++) { print "the name \"" $0 "\" twice"; exit } }')
  [ -z "$bad" ] || keep_aside "$1" "it holds $bad"
}

# unpack_limited PACKET COMMAND...: runs the unpacking tool inside $work
# with the time limit and no file larger than the byte limit.
unpack_limited() {
  packet_of_run=$1
  shift
  blocks=$((max_bytes / 512 + 1))
  (cd -- "$work" && ulimit -f "$blocks" && limited "$@" >/dev/null 2>&1)
  status=$?
  case $status in
    124 | 137) keep_aside "$packet_of_run" "unpacking took longer than $time_limit seconds" ;;
  esac
  # A tool stopped by the size limit may report a full disk, or nothing.
  if [ "$status" -eq 153 ] || [ -n "$(find "$work" -type f -size +"$max_bytes"c -print -quit)" ]; then
    keep_aside "$packet_of_run" "a file of it is larger than $max_bytes bytes"
  fi
  return "$status"
}

# taken NAME: true when the current directory has an entry of that name,
# letter case ignored (the node finds its files that way).
taken() {
  [ -e "./$1" ] || [ -L "./$1" ] || ls -A . | LC_ALL=C grep -qixF -- "$1"
}

# free_name NAME: NAME when it is free, otherwise the first free name of the
# form BASE~N.EXT (8.3, the extension kept).
free_name() {
  if ! taken "$1"; then
    printf '%s' "$1"
    return 0
  fi
  case $1 in
    *.*) base=${1%%.*} extension=.${1#*.} ;;
    *) base=$1 extension="" ;;
  esac
  extension=$(printf '%s' "$extension" | cut -c1-4)
  n=1
  while [ "$n" -le 999 ]; do
    suffix="~$n"
    candidate=$(printf '%s' "$base" | cut -c1-$((8 - ${#suffix})))$suffix$extension
    if ! taken "$candidate"; then
      printf '%s' "$candidate"
      return 0
    fi
    n=$((n + 1))
  done
  return 1
}

# move_unpacked PACKET: moves the files unpacked into $work into the current
# directory. Anything but plain files (links, directories, devices), or more
# than the limits allow, makes the packet suspect: then nothing is moved.
move_unpacked() {
  count=0
  for entry in "$work"/* "$work"/.[!.]* "$work"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    if [ -L "$entry" ] || [ ! -f "$entry" ]; then
      keep_aside "$1" "it holds something other than a plain file: ${entry##*/}"
    fi
    case ${entry##*/} in
      *[[:cntrl:]]* | *\\*) keep_aside "$1" "it holds a name with a control character or \"\\\"" ;;
    esac
    count=$((count + 1))
  done
  bytes=$(find "$work" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.0f", s }')
  [ "$count" -le "$max_files" ] || keep_aside "$1" "it holds $count files, more than $max_files"
  [ "$bytes" -le "$max_bytes" ] || keep_aside "$1" "it unpacks to $bytes bytes, more than $max_bytes"
  for entry in "$work"/* "$work"/.[!.]* "$work"/..?*; do
    [ -f "$entry" ] || continue
    name=${entry##*/}
    chmod "$plain_mode" -- "$entry" || fail "cannot set the mode of $name"
    target=$(free_name "$name") || fail "no free name for $name"
    mv -n -T -- "$entry" "./$target" && [ ! -e "$entry" ] || fail "cannot move $name into place"
    if [ "$target" != "$name" ]; then
      printf '%s: %s is in the inbound area already; the arrived file is kept as %s\n' \
        "$program" "$name" "$target" >&2
    fi
  done
}

# replace_packet PACKET NEW: the new version of the packet takes its place.
replace_packet() {
  mv -f -T -- "$2" "$1" || fail "cannot replace $1"
}
