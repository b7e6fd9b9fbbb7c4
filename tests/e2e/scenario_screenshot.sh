# F12 in a seeded game: with the ASCII format chosen in the settings file the game writes
# scr00000.txt, equal to the text of the same seeded game worked out by the core; with BMP it
# writes scr00000.bmp, equal pixel for pixel to the window's own picture. F12 at the title
# writes nothing.
source "$E2E_LIB"
export VESTMOOR_SEED=4242
mkdir -p "$XDG_CONFIG_HOME/Tallowen"
conf="$XDG_CONFIG_HOME/Tallowen/Vodevudev.conf"
printf '[General]\nScreenshot=1\n' >"$conf"

start_game
keys F12
sleep 0.3
[ -z "$(ls scr* 2>/dev/null)" ] || fail "F12 at the title wrote $(ls scr*)"
keys space
sleep 0.5
keys F12
[ -f scr00000.txt ] || fail "no scr00000.txt after F12 in play: $(ls)"
"$SCREEN_DUMP" playtext "$E2E_WORK/expected.txt" 4242
cmp -s scr00000.txt "$E2E_WORK/expected.txt" ||
  fail "the text screenshot differs: $(diff <(tr -d '\r' <scr00000.txt) <(tr -d '\r' <"$E2E_WORK/expected.txt") | head -20)"
[ "$(grep -c $'\r$' scr00000.txt)" = "25" ] || fail "not 25 lines ended by CR LF"
keys F12
[ -f scr00001.txt ] || fail "the second screenshot did not take the next number"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true

printf '[General]\nScreenshot=0\n' >"$conf"
start_game
keys space
sleep 0.5
keys F12
[ -f scr00000.bmp ] || fail "no scr00000.bmp with the BMP format: $(ls)"
[ "$(identify -format '%wx%h' scr00000.bmp)" = "640x400" ] || fail "the bitmap is not 640 x 400"
screenshot "$E2E_WORK/window.png"
diff=$(pixel_difference scr00000.bmp "$E2E_WORK/window.png")
[ "$diff" = "0" ] || fail "the bitmap differs from the window in $diff pixels"
kill "$GAME_PID"
