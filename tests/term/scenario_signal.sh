# SIGTERM ends the game as a quit does: its replay is written, and the settings go into the
# desktop's file with the window's own entries and other sections kept.
source "$TERM_LIB"
mkdir -p "$XDG_CONFIG_HOME/Tallowen"
conf="$XDG_CONFIG_HOME/Tallowen/Vodevudev.conf"
printf '[General]\nGamma=80\nZoom=3\nWindowLeft=12\n\n[Other]\nkept=yes\n' > "$conf"
start_game VESTMOOR_SEED=9
wait_for "File" || fail "no menu bar"
keys Space Right
sleep 0.5
# The game of this pane: the child of the pane's shell (other tests may run games beside it).
shell=$(tmux -L "$SOCKET" display-message -p -t "$SESSION" '#{pane_pid}')
pid=$(pgrep -P "$shell" -f vestmoor-term || true)
[ -n "$pid" ] || fail "no game process"
kill -TERM "$pid"
[ "$(wait_exit)" = "0" ] || fail "the game did not end with status 0 on SIGTERM"
ls replays/*.vmr >/dev/null 2>&1 || fail "no replay after SIGTERM"
for entry in Gamma=80 Volume=128 Screenshot=0 NBKeys=0 Resolution=0 Zoom=3 WindowLeft=12 kept=yes; do
  grep -qx "$entry" "$conf" || { cat "$conf" >&2; fail "the settings file lacks $entry"; }
done
[ "$(grep -c '^\[General\]' "$conf")" = "1" ] || fail "the settings file has more than one [General]"
