# With no sound device the game says so once, then plays on in silence: the title comes up,
# and starting a game (which changes the song) asks nothing more.
source "$E2E_LIB"
export SDL_AUDIODRIVER=no-such-driver
"$VESTMOOR_BIN" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
box=$(wait_window "Error") || fail "no error box for the missing sound device"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
keys Return
GAME_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name "^${CAPTION}\$" | head -n1) ||
  fail "the main window did not appear"
focus_game
keys space
sleep 1
if xdotool search --onlyvisible --name "^Error\$" >/dev/null 2>&1; then
  fail "the device error was shown a second time"
fi
screenshot "$E2E_WORK/play.png"
ink=$(convert "$E2E_WORK/play.png" -crop 640x16+0+368 +repage -format '%[fx:maxima.r>0?1:0]' info:)
[ "$ink" = "1" ] || fail "the playing screen has no status row"
kill "$GAME_PID"
