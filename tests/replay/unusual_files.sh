#!/usr/bin/env bash
# --replay refuses what is no replay file with one line and status 1, before any window and
# without waiting: a directory, a device that never ends, a pipe nobody writes, a file too large
# to be a replay, a missing file, a file that cannot be read and a file name that would print a
# second line. autoplay --help prints its help and exits 0.
#   unusual_files.sh VESTMOOR AUTOPLAY
set -euo pipefail
vestmoor="$1" autoplay="$2"
work="$(mktemp -d /tmp/vestmoor-special.XXXXXX)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*" >&2; exit 1; }

mkfifo "$work/fifo"
truncate -s 300M "$work/large.vmr"
printf 'VMREPLAY' >"$work/unreadable.vmr"
chmod 000 "$work/unreadable.vmr"
mkdir "$work/line"
printf 'not a replay' >"$work/line/$(printf 'a\nforged: second line')"
for program in "$vestmoor" "$autoplay"; do
  while IFS='|' read -r file reason; do
    status=0
    timeout 10 "$program" --replay "$file" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$program --replay $file: status $status, want 1 ($(cat "$work/err"))"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$program --replay $file: want one line, got: $(cat "$work/err")"
    grep -q -- "$reason" "$work/err" || fail "$program --replay $file: '$(cat "$work/err")' lacks '$reason'"
  done <<TABLE
$work|a directory, not a replay file
/dev/zero|not a regular file
$work/fifo|not a regular file
$work/large.vmr|larger than 256 MiB
$work/missing.vmr|No such file or directory
TABLE
done
# Root reads any file: the unreadable file is only unreadable to others.
if [ "$(id -u)" != 0 ]; then
  for program in "$vestmoor" "$autoplay"; do
    status=0
    "$program" --replay "$work/unreadable.vmr" 2>"$work/err" || status=$?
    [ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] || fail "unreadable: $status $(cat "$work/err")"
  done
fi
forged="$(printf '%s/line/a\nforged: second line' "$work")"
for program in "$vestmoor" "$autoplay"; do
  status=0
  "$program" --replay "$forged" 2>"$work/err" || status=$?
  [ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -q 'a\\x0aforged' "$work/err" ||
    fail "a name with a line break: $status $(cat "$work/err")"
done

status=0
"$autoplay" --help >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 0 ] && [ ! -s "$work/err" ] && grep -q '^usage: autoplay' "$work/out" ||
  fail "autoplay --help: status $status, $(cat "$work/out" "$work/err")"
echo "unusual files: ok"
