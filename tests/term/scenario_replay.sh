# A game played in the terminal is recorded as on the desktop: its replay ends as recorded
# under the autoplayer, and vestmoor-term --replay plays it back to the same end.
source "$TERM_LIB"
start_game VESTMOOR_SEED=21
wait_for "File" || fail "no menu bar"
keys Space Right Right Up i
wait_for "Inventory" || fail "no Inventory window"
keys Escape 6 6 M-x
wait_for "Are you sure? ;-)" || fail "no question before leaving"
keys Enter
[ "$(wait_exit)" = "0" ] || fail "the game did not end with status 0"
replay=$(ls replays/*.vmr 2>/dev/null | head -n1)
[ -n "$replay" ] || fail "no replay was written"
"$AUTOPLAY" --replay "$replay" > "$WORK/autoplay.txt" 2>&1 || { cat "$WORK/autoplay.txt" >&2; fail "the replay did not end as recorded under the autoplayer"; }

tmux -L "$SOCKET" kill-server
rm -f "$WORK/status"
start_game -- --replay "$replay" --speed 200
wait_for "ended as recorded" 20 || fail "vestmoor-term --replay did not end as recorded"
keys Escape
[ "$(wait_exit)" = "0" ] || fail "the replay's exit status is not 0"
