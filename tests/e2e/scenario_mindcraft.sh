# "m" in a seeded game opens the Mindcraft window over the game; Cancel closes it and play goes on.
source "$E2E_LIB"
export VESTMOOR_SEED=4242

start_game
keys space
sleep 0.5
keys m
box=$(wait_window "Mindcraft") || fail "no Mindcraft window after m"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
keys Escape
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^Mindcraft$' 2>/dev/null || true)" ] ||
  fail "the Mindcraft window stayed open after Escape"
focus_game
keys m
box=$(wait_window "Mindcraft") || fail "the Mindcraft window did not open a second time"
kill "$GAME_PID"
