# The stairs, in a crafted saved game whose character stands on the village's way down: ">"
# takes it to level 1, generated on arrival, with the character on its up stair and the depth in
# the status row; "<" brings it back to the village's down stair. Both screens are the ones the
# core draws for the same keys, and the game saved afterwards holds the generated level.
source "$E2E_LIB"
seed=4711
"$STAIRS_GAME" save "$seed" || fail "the crafted game could not be saved"
"$STAIRS_GAME" expect "$seed" "$E2E_WORK/down.ppm" "$E2E_WORK/up.ppm" || fail "no expected pictures"

export VESTMOOR_SEED=$seed
start_game
keys alt+l
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Load error$' 2>/dev/null || true)" ] ||
  fail "the crafted game was refused"
focus_game

keys greater
screenshot "$E2E_WORK/down.png"
diff=$(pixel_difference "$E2E_WORK/down.png" "$E2E_WORK/down.ppm")
[ "$diff" = "0" ] || fail "after '>' the screen differs from the core's in $diff pixels"

keys less
screenshot "$E2E_WORK/up.png"
diff=$(pixel_difference "$E2E_WORK/up.png" "$E2E_WORK/up.ppm")
[ "$diff" = "0" ] || fail "after '<' the screen differs from the core's in $diff pixels"

save_and_quit
"$STAIRS_GAME" check || fail "the saved game is not back in the village with level 1 generated"
kill "$GAME_PID"
