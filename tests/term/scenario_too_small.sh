# A terminal smaller than 80 x 26 shows one centred line with the size needed and had; keys
# meanwhile are not taken, and the game goes on once the terminal is big enough.
source "$TERM_LIB"
seed=5
COLUMNS_WANTED=60 ROWS_WANTED=20 start_game VESTMOOR_SEED=$seed
wait_for "Vestmoor needs a terminal of 80 x 26; this one is 60 x 20." || fail "no line on a small terminal"
line=$(pane | grep -n "Vestmoor needs" | cut -d: -f1)
[ "$line" = "11" ] || fail "the line is on row $line, not in the middle"
keys Space
tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 26
wait_for "Press" || fail "no title after the resize"
keys Space
"$TERM_HELPER" screen $seed > "$WORK/expected.txt"
wait_screen "$WORK/expected.txt" || fail "the game after the resize differs from the core's"
tmux -L "$SOCKET" resize-window -t "$SESSION" -x 79 -y 26
wait_for "this one is 79 x 26." || fail "no line after shrinking"
tmux -L "$SOCKET" resize-window -t "$SESSION" -x 100 -y 30
sleep 0.5
bar=$(pane | grep -n "File  Action" | cut -d: -f1)
[ "$bar" = "3" ] || fail "the menu bar is on row $bar of 30, not 3"
pane | sed -n '4,28p' | sed 's/^.\{10\}//; s/ *$//' > "$WORK/big.txt"
cmp -s "$WORK/big.txt" "$WORK/expected.txt" || fail "the game is not centred in a bigger terminal"
