# The game as the desktop menu starts it: the Debian package is unpacked into a throwaway root,
# the menu entry's Exec line is run from there with $XDG_DATA_HOME in a fresh place, and a saved
# game lands in $XDG_DATA_HOME/vestmoor (made by the launcher), not in the working directory.
# Run by tests/e2e/run_scenario.sh; DEB_DIR is where the package was built.
source "$E2E_LIB"
export VESTMOOR_SEED=4242

root="$E2E_WORK/root"
debs=("$DEB_DIR"/vestmoor_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $DEB_DIR"
dpkg -x "${debs[0]}" "$root"
export PATH="$root/usr/games:$root/usr/bin:$PATH"

# The Exec line without its field codes, its program moved into the throwaway root.
entry="$(echo "$root"/usr/share/applications/*.desktop)"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
read -r -a command <<<"$exec_line"
args=()
for word in "${command[@]:1}"; do
  [[ "$word" == %? ]] || args+=("$word")
done
program="${command[0]}"
case "$program" in
  /*) program="$root$program" ;;
  *) program="$(command -v "$program")" || fail "'$program' of the Exec line is not installed" ;;
esac
[ -x "$program" ] || fail "the Exec line runs $program, which is not there"
{
  echo '#!/bin/sh'
  printf 'exec %q' "$program"
  [ ${#args[@]} = 0 ] || printf ' %q' "${args[@]}"
  echo
} >"$E2E_WORK/menu_entry.sh"
chmod +x "$E2E_WORK/menu_entry.sh"

export XDG_DATA_HOME="$E2E_WORK/data"
VESTMOOR_BIN="$E2E_WORK/menu_entry.sh"
start_game
home="$XDG_DATA_HOME/vestmoor"
[ -d "$home" ] || fail "the launcher did not make $home"
[ "$(readlink "/proc/$GAME_PID/cwd")" = "$home" ] ||
  fail "the game runs in $(readlink "/proc/$GAME_PID/cwd"), not $home"
[[ "$(readlink "/proc/$GAME_PID/exe")" == "$root/"* ]] || fail "the game that runs is not the packaged one"

keys space
sleep 0.5
save_and_quit

[ -s "$home/savegame.dat" ] || fail "no savegame.dat in $home: $(ls -A "$home")"
[ "$(od -An -t x1 -N 2 "$home/savegame.dat" | tr -d ' ')" = "3034" ] || fail "wrong format bytes"
[ -z "$(ls -A .)" ] || fail "the game wrote into the working directory: $(ls -A .)"
kill "$GAME_PID"
