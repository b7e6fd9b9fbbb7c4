# A new game from the title, twice: Space rolls a random hero in the village, and Alt+C with a
# typed name and OK starts the hero of the Generate window. The game's random source is seeded
# (VESTMOOR_SEED), so each window picture must equal, pixel for pixel, the same game rolled by
# the screen dump outside the window.
source "$E2E_LIB"
export VESTMOOR_SEED=4242

# Whether the 8 x 16 cell (column, row) of a picture holds any non-black pixel: 1 or 0.
cell_ink() {
  convert "$1" -crop "8x16+$(($2 * 8))+$(($3 * 16))" +repage -fill black -opaque black \
    -format '%[fx:maxima.r+maxima.g+maxima.b>0?1:0]' info:
}

# Ends the game by SIGTERM and waits (at most 10 s) until it is gone.
stop_game() {
  kill "$GAME_PID"
  local i
  for i in $(seq 1 50); do
    kill -0 "$GAME_PID" 2>/dev/null || { GAME_PID=""; return 0; }
    sleep 0.2
  done
  fail "the game did not end on SIGTERM"
}

start_game
keys space
screenshot "$E2E_WORK/play.png"
"$SCREEN_DUMP" play "$E2E_WORK/play_expected.ppm" "$VESTMOOR_SEED"
diff=$(pixel_difference "$E2E_WORK/play.png" "$E2E_WORK/play_expected.ppm")
[ "$diff" = "0" ] || fail "the playing screen differs from the seeded game in $diff pixels"
# The character stands at (78, 21); the far west of the village is not seen yet; both status
# rows are written; the title's text is gone.
[ "$(cell_ink "$E2E_WORK/play.png" 78 21)" = "1" ] || fail "no character at (78, 21)"
[ "$(cell_ink "$E2E_WORK/play.png" 10 10)" = "0" ] || fail "an unseen cell is drawn"
[ "$(cell_ink "$E2E_WORK/play.png" 0 23)" = "1" ] || fail "no first status row"
[ "$(cell_ink "$E2E_WORK/play.png" 0 24)" = "1" ] || fail "no second status row"
[ "$(cell_ink "$E2E_WORK/play.png" 60 12)" = "0" ] || fail "the title is still shown"
stop_game

start_game
keys alt+c
generate=$(wait_window "Generate") || fail "the Generate window did not open"
xdotool windowfocus --sync "$generate" 2>/dev/null || xdotool windowfocus "$generate"
keys ctrl+a
xdotool type --delay 60 "Tess"
keys Return
focus_game
sleep 0.5
screenshot "$E2E_WORK/created.png"
"$SCREEN_DUMP" create "$E2E_WORK/created_expected.ppm" "$VESTMOOR_SEED" Tess
diff=$(pixel_difference "$E2E_WORK/created.png" "$E2E_WORK/created_expected.ppm")
[ "$diff" = "0" ] || fail "the created hero's screen differs from the seeded game in $diff pixels"
[ "$(cell_ink "$E2E_WORK/created.png" 78 21)" = "1" ] || fail "no character at (78, 21)"
stop_game
