# A seeded new game shows the core's screen, in the palette's 24-bit colours; walking (the
# arrows, the top-row digits and the keypad in application mode) moves as the core moves.
source "$TERM_LIB"
seed=5
start_game COLORTERM=truecolor VESTMOOR_SEED=$seed
wait_for "File" || fail "no menu bar"
keys Space
"$TERM_HELPER" screen $seed > "$WORK/expected.txt"
wait_screen "$WORK/expected.txt" || fail "the new game's screen differs from the core's"

# The status rows' colour, as the palette has it.
colour=$("$TERM_HELPER" colour $seed 0 23)
pane_colours | sed -n 25p | grep -qF "38;2;${colour}m" || fail "the status row is not in ${colour}"

keys Right Right Down 6 4 KP8 KP2
"$TERM_HELPER" screen $seed Right Right Down 6 4 8 2 > "$WORK/walked.txt"
wait_screen "$WORK/walked.txt" || fail "walking differs from the core's"
