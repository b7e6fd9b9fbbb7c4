# The way below the wizard's level after Torumak is killed while the elder lies dead: a saved
# game crafted through the game's own save routine puts the character beside a weak Torumak on
# level 7; one blow west kills him, two steps west reach the stair at (2, 20), and ">" leads to
# level 8, where the game is saved with the elder's quest completed.
source "$E2E_LIB"
export VESTMOOR_SEED=5
"$PLAY_HELPER" wizard || fail "could not craft the saved game"
start_game
keys alt+l
focus_game
keys 4
keys 4
keys 4
keys greater
save_and_quit
"$PLAY_HELPER" wizard-check || fail "the saved game is not on level 8 with the quest completed"
kill "$GAME_PID"
