# Helpers for end-to-end scenarios (sourced by each scenario_*.sh under run_scenario.sh).
set -euo pipefail

GAME_PID=""
GAME_WIN=""
CAPTION="Vestmoor: The Graven Covenants"

fail() {
  echo "FAIL: $*" >&2
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  exit 1
}

# Starts the game in the working directory and waits for its main window.
start_game() {
  "$VESTMOOR_BIN" >"$E2E_WORK/game.log" 2>&1 &
  GAME_PID=$!
  GAME_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name "^${CAPTION}\$" | head -n1) ||
    fail "the main window did not appear"
  focus_game
  sleep 0.5
}

# There is no window manager: give focus explicitly, again after every dialog.
focus_game() {
  xdotool windowfocus --sync "$GAME_WIN" 2>/dev/null || xdotool windowfocus "$GAME_WIN"
}

# Waits for a window with this exact title and prints its id.
wait_window() {
  timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# Sends keys (xdotool key names) to the focused window.
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.4
}

# Save Game (Alt+S) answered Yes: the game is written and the title comes back.
save_and_quit() {
  keys alt+s
  local box
  box=$(wait_window "Save game") || fail "no Save game question"
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  keys Return  # "Yes" has the focus
  focus_game
  sleep 0.5
}

# Saves the 640 x 400 character screen of the main window (below the menu bar) as PNG.
screenshot() {
  local out="$1" full="$E2E_WORK/full.png"
  import -window "$GAME_WIN" "$full"
  local height
  height=$(identify -format '%h' "$full")
  convert "$full" -crop "640x400+0+$((height - 400))" +repage "$out"
}

# The main window's size as WIDTHxHEIGHT.
window_size() {
  xdotool getwindowgeometry "$GAME_WIN" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'
}

# Saves the character screen of the main window at its zoom (the picture fills the window's
# width, below the menu bar) as PNG.
zoomed_screenshot() {
  local out="$1" full="$E2E_WORK/full.png"
  import -window "$GAME_WIN" "$full"
  local width height
  width=$(identify -format '%w' "$full")
  height=$(identify -format '%h' "$full")
  convert "$full" -crop "${width}x$((width * 5 / 8))+0+$((height - width * 5 / 8))" +repage "$out"
}

# Exit (Alt+X) answered Yes; waits for the game to end.
exit_game() {
  keys alt+x
  local box
  box=$(wait_window "Exit") || fail "no Exit question"
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  keys Return  # "Yes" has the focus
  wait_game_exit
  [ "$GAME_STATUS" = "0" ] || fail "the game ended with status $GAME_STATUS"
}

# Number of pixels that differ between two pictures.
pixel_difference() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Waits up to 10 s for the game process to end and puts its exit status in GAME_STATUS. It
# must run in the shell that started the game, not in a $(...) subshell: a subshell is not the
# game's parent, and when the game ends after the subshell began, its status is lost there.
wait_game_exit() {
  local i
  for i in $(seq 1 50); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      GAME_STATUS=0
      wait "$GAME_PID" || GAME_STATUS=$?
      return 0
    fi
    sleep 0.2
  done
  fail "the game did not end"
}

# Whether the text stands at (column, row) of a screenshot in this colour: the cells it covers
# are compared pixel for pixel with the same text drawn by the core (needs PLAY_HELPER).
# Prints the number of differing pixels.
text_difference() {
  local shot="$1" column="$2" row="$3" colour="$4" text="$5"
  local width=$((8 * ${#text})) expected="$E2E_WORK/text_expected.ppm"
  "$PLAY_HELPER" text "$expected" "$column" "$row" "$colour" "$text"
  convert "$shot" -crop "${width}x16+$((8 * column))+$((16 * row))" +repage "$E2E_WORK/text_a.png"
  convert "$expected" -crop "${width}x16+$((8 * column))+$((16 * row))" +repage "$E2E_WORK/text_b.png"
  pixel_difference "$E2E_WORK/text_a.png" "$E2E_WORK/text_b.png"
}
