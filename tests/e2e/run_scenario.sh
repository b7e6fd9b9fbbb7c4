#!/usr/bin/env bash
# Runs one scenario script under a fresh Xvfb server, in a fresh working directory and
# configuration home. The scenario sources lib.sh and uses its helpers.
set -euo pipefail
scenario="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/vestmoor-e2e.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/config"
export E2E_WORK="$work" E2E_LIB="$here/lib.sh"
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$work/run"
# A scenario may ask for its own screen size with a line "# screen: WIDTHxHEIGHT".
screen="$(sed -n 's/^# screen: \([0-9]*x[0-9]*\)$/\1/p' "$scenario" | head -n1)"
# Each run starts its search for a free display at a random number: with -a alone, scenarios
# run side by side all start at :99, and one may take the number another has just given up
# while that server is still removing its socket, which leaves the new server unreachable.
xvfb-run -n $((100 + RANDOM % 4000)) -a -s "-screen 0 ${screen:-1024x768}x24 -nolisten tcp" bash "$scenario"
