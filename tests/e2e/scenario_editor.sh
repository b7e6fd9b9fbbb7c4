# The game editor, in a cheater's saved game: "_" prays, the prayer is heard and the editor opens
# with its caption; Escape closes it and the game plays on with the prayer on the message row.
source "$E2E_LIB"
"$PLAY_HELPER" cheater 31337 || fail "the cheater's game could not be saved"

start_game
keys alt+l
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Load error$' 2>/dev/null || true)" ] ||
  fail "the cheater's game was refused"
focus_game

keys underscore
editor=$(wait_window "RERADAZARA-32 a freeware editor for Vestmoor :-)") || fail "no game editor"
xdotool windowfocus --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor"
keys Escape
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^RERADAZARA-32' 2>/dev/null || true)" ] ||
  fail "the editor did not close"
focus_game
screenshot "$E2E_WORK/after.png"
"$PLAY_HELPER" text "$E2E_WORK/heard.ppm" 0 1 7 "You pray. You feel supported."
convert "$E2E_WORK/after.png" -crop 640x16+0+16 +repage "$E2E_WORK/row.png"
convert "$E2E_WORK/heard.ppm" -crop 640x16+0+16 +repage "$E2E_WORK/heard_row.png"
diff=$(pixel_difference "$E2E_WORK/row.png" "$E2E_WORK/heard_row.png")
[ "$diff" = "0" ] || fail "the heard prayer is not on the message row ($diff pixels differ)"

kill "$GAME_PID"
