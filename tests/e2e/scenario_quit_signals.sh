# SIGTERM and SIGHUP end the game as a quit does: a game under way, even with a window open,
# leaves its replay and the settings are written. Under SIGTERM the window plays two games, the
# second loaded from the first's save, and both replays play back as recorded.
source "$E2E_LIB"
export VESTMOOR_SEED=4242
conf="$XDG_CONFIG_HOME/Tallowen/Vodevudev.conf"
expected=0
for signal in TERM HUP; do
  rm -f "$conf"
  start_game
  keys space
  keys Right Down KP_3 period
  if [ "$signal" = TERM ]; then
    save_and_quit
    keys alt+l  # the second game of the window: the first one's save
    keys Left KP_7
    keys i  # the Inventory window stays open
    wait_window "Inventory" >/dev/null || fail "no Inventory window"
    expected=$((expected + 1))
  fi
  kill -s "$signal" "$GAME_PID"
  wait_game_exit
  [ "$GAME_STATUS" = "0" ] || fail "SIG$signal: the game ended with status $GAME_STATUS"
  [ -f "$conf" ] || fail "SIG$signal: no settings file"
  expected=$((expected + 1))
  replays=(replays/*.vmr)
  [ "${#replays[@]}" = "$expected" ] || fail "SIG$signal: want $expected replays, found: $(ls replays 2>&1)"
  # Replays are named by the second they end in.
  sleep 1
done
for replay in replays/*.vmr; do
  "$AUTOPLAY" --replay "$replay" >"$E2E_WORK/autoplay.log" 2>&1 ||
    fail "$replay does not play as recorded: $(cat "$E2E_WORK/autoplay.log")"
done
