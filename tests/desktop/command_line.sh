#!/usr/bin/env bash
# The command line of the game and of ymtool, with no display (so nothing may open a window),
# and where the menu launcher starts the game, with a stand-in game that reports its directory.
#   command_line.sh VESTMOOR YMTOOL LAUNCHER VERSION
set -euo pipefail
vestmoor="$1" ymtool="$2" launcher="$3" version="$4"
work="$(mktemp -d /tmp/vestmoor-cmdline.XXXXXX)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME
export QT_QPA_PLATFORM=xcb

fail() { echo "FAIL: $*" >&2; exit 1; }

# run PROGRAM ARGS...: sets status, out and err.
run() {
  status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  out="$(cat "$work/out")" err="$(cat "$work/err")"
}

run "$vestmoor" --version
[ "$status" = 0 ] && [ "$out" = "vestmoor $version" ] || fail "--version: $status '$out' '$err'"
run "$ymtool" --version
[ "$status" = 0 ] && [ "$out" = "ymtool (Vestmoor) $version" ] || fail "ymtool --version: '$out'"
for help in --help -h; do
  run "$vestmoor" "$help"
  [ "$status" = 0 ] && [ -z "$err" ] || fail "$help: status $status, '$err'"
  grep -q '^Usage: vestmoor \[options\]' "$work/out" || fail "$help: no usage line: $out"
  grep -q -- '--version' "$work/out" || fail "$help: --version not listed"
done

# Anything else is refused with one line on stderr and status 2, before any window.
for args in "--bogus" "-z" "--help=x" "savegame.dat" "--version extra"; do
  # shellcheck disable=SC2086
  run "$vestmoor" $args
  [ "$status" = 2 ] || fail "'$args': status $status, want 2 ($err)"
  [ -z "$out" ] || fail "'$args': wrote to stdout: $out"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "'$args': want one line of error, got: $err"
  [[ "$err" == "vestmoor: "*"Try 'vestmoor --help'." ]] || fail "'$args': unclear error: $err"
done

# The launcher starts the game beside it in $XDG_DATA_HOME/vestmoor, or ~/.local/share/vestmoor
# when that is unset, empty or relative, making the directory, and passes its arguments on.
mkdir -p "$work/bin" "$work/home" "$work/data"
cp "$launcher" "$work/bin/vestmoor-launcher"
printf '#!/bin/sh\necho "$PWD $*"\n' >"$work/bin/vestmoor"
chmod +x "$work/bin/vestmoor" "$work/bin/vestmoor-launcher"
while IFS='|' read -r data_home want; do
  status=0
  got="$(cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" ${data_home:+XDG_DATA_HOME="$data_home"} \
    "$work/bin/vestmoor-launcher" --x 2>&1)" || status=$?
  [ "$status" = 0 ] && [ "$got" = "$want --x" ] ||
    fail "launcher with XDG_DATA_HOME='$data_home': '$got', want '$want --x'"
done <<TABLE
$work/data|$work/data/vestmoor
|$work/home/.local/share/vestmoor
relative|$work/home/.local/share/vestmoor
TABLE
[ ! -e "$work/relative" ] || fail "the launcher used a relative XDG_DATA_HOME"
# Set but empty counts as unset.
got="$(env HOME="$work/home" XDG_DATA_HOME= "$work/bin/vestmoor-launcher")"
[ "$got" = "$work/home/.local/share/vestmoor " ] || fail "empty XDG_DATA_HOME: '$got'"

# A data home that cannot hold the directory: a clear message, and the game is not started.
touch "$work/file"
status=0
got="$(XDG_DATA_HOME="$work/file" "$work/bin/vestmoor-launcher" 2>&1)" || status=$?
[ "$status" = 1 ] || fail "launcher under a file: status $status: $got"
[[ "$got" == *"vestmoor-launcher: cannot use $work/file/vestmoor"* ]] || fail "launcher error: $got"
echo "command line and launcher: ok"
