# A fight the character wins: a saved game crafted through the game's own save routine puts a
# strong character next to a weak hostile goblin; after Alt+L one step east kills it, and the
# message row says so.
source "$E2E_LIB"
export VESTMOOR_SEED=11
"$PLAY_HELPER" fight win || fail "could not craft the saved game"
start_game
keys alt+l
focus_game
keys 6
screenshot "$E2E_WORK/kill.png"
diff=$(text_difference "$E2E_WORK/kill.png" 0 1 7 "You hit the goblin and kill him.")
[ "$diff" = "0" ] || fail "no kill message on row 1 ($diff pixels differ)"
[ -f savegame.dat ] || fail "the saved game went away although no monster struck"
kill "$GAME_PID"
