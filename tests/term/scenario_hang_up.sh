# The connection drops in the middle of a game (the terminal hangs up): the game is saved as
# Save Game saves it, byte for byte the core's save for the same seed and keys, and its replay,
# ending with the hang-up, plays back as recorded.
source "$TERM_LIB"
seed=11
start_game VESTMOOR_SEED=$seed
wait_for "File" || fail "no menu bar"
keys Space Right Right Down 3 3 Left
wait_for "HP:" || fail "no game under way"
sleep 1
shell=$(tmux -L "$SOCKET" display-message -p -t "$SESSION" '#{pane_pid}')
pid=$(pgrep -P "$shell" -f vestmoor-term || true)
[ -n "$pid" ] || fail "no game process"
# The server's end hangs up the pane's terminal, as a dropped SSH connection does.
tmux -L "$SOCKET" kill-server
deadline=$((SECONDS + 10))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || { echo "FAIL: the game did not end on the hang-up" >&2; exit 1; }
  sleep 0.1
done
[ -f savegame.dat ] || { echo "FAIL: no saved game after the hang-up" >&2; ls -la >&2; exit 1; }
mkdir "$WORK/core"
"$TERM_HELPER" save $seed "$WORK/core" Right Right Down 3 3 Left || { echo "FAIL: the core could not save" >&2; exit 1; }
cmp savegame.dat "$WORK/core/savegame.dat" || { echo "FAIL: the saved games differ" >&2; exit 1; }
replays=(replays/*.vmr)
[ -f "${replays[0]}" ] || { echo "FAIL: no replay after the hang-up" >&2; exit 1; }
"$AUTOPLAY" --replay "${replays[0]}" > "$WORK/autoplay.log" 2>&1 ||
  { cat "$WORK/autoplay.log" >&2; echo "FAIL: the replay does not end as recorded" >&2; exit 1; }
