# Every game is recorded: a few steps in the window, a fight's question if one comes, save and
# quit, and the game's replay lies in replays/. autoplay plays it back headless to the same saved
# game and screen; the window plays it back visibly and ends on Escape; a damaged copy is refused
# with one line and status 1.
source "$E2E_LIB"
export VESTMOOR_SEED=777

start_game
keys space
keys Right Right Down Down KP_3 KP_3 Left period
keys i
box=$(wait_window "Inventory") || fail "no Inventory window"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
keys Escape
focus_game
keys KP_9 KP_9
save_and_quit
# The title screen's own keys begin no recording.
keys alt+x
box=$(wait_window "Exit") || fail "no Exit question"
xdotool windowfocus --sync "$box"
keys Return
wait_game_exit
status=$GAME_STATUS
[ "$status" = "0" ] || fail "the game ended with status $status"

replays=(replays/*.vmr)
[ "${#replays[@]}" = "1" ] && [ -f "${replays[0]}" ] || fail "expected one replay, found: $(ls -la replays 2>&1)"
replay="${replays[0]}"
[[ "$(basename "$replay")" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.vmr$ ]] ||
  fail "the replay is not named by date and time: $replay"
"$AUTOPLAY" --replay "$replay" >"$E2E_WORK/autoplay.log" 2>&1 ||
  fail "autoplay did not play the replay as recorded: $(cat "$E2E_WORK/autoplay.log")"
# --rich puts its riches in outside the input: its games' replays could never end as recorded.
for option in --check-replays --keep-replays; do
  code=0
  "$AUTOPLAY" --rich "$option" --games 1 >"$E2E_WORK/rich.log" 2>&1 || code=$?
  [ "$code" = "2" ] && grep -q -- "$option does nothing with --rich" "$E2E_WORK/rich.log" ||
    fail "autoplay --rich $option was not refused (status $code): $(cat "$E2E_WORK/rich.log")"
done

# The window plays it back at 40 inputs per second and says when it has ended.
"$VESTMOOR_BIN" --replay "$replay" --speed 40 >"$E2E_WORK/replay.log" 2>&1 &
GAME_PID=$!
GAME_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name "^${CAPTION} - replay" | head -n1) ||
  fail "the replay window did not appear"
ended=""
for i in $(seq 1 100); do
  title=$(xdotool getwindowname "$GAME_WIN")
  case "$title" in *"ended as recorded") ended=1; break ;; *ended*) fail "window replay: $title" ;; esac
  sleep 0.2
done
[ -n "$ended" ] || fail "the window replay did not end as recorded: $(xdotool getwindowname "$GAME_WIN")"
focus_game
keys Escape
wait_game_exit
status=$GAME_STATUS
[ "$status" = "0" ] || fail "the window replay ended with status $status: $(cat "$E2E_WORK/replay.log")"

# A cut copy is refused before any window opens.
head -c 40 "$replay" >cut.vmr
set +e
"$VESTMOOR_BIN" --replay cut.vmr 2>"$E2E_WORK/cut.log"
status=$?
set -e
[ "$status" = "1" ] || fail "a cut replay gave status $status"
[ "$(wc -l <"$E2E_WORK/cut.log")" = "1" ] && grep -q "truncated" "$E2E_WORK/cut.log" ||
  fail "a cut replay did not give one line: $(cat "$E2E_WORK/cut.log")"
