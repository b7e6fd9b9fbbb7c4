# Alt+X asks, Yes ends the process, and the settings are written.
source "$E2E_LIB"
start_game
keys alt+x
box=$(wait_window "Exit") || fail "no Exit question"
xdotool windowfocus --sync "$box"
keys Return  # "Yes" has the focus
wait_game_exit
status=$GAME_STATUS
[ "$status" = "0" ] || fail "the game ended with status $status"
conf="$XDG_CONFIG_HOME/Tallowen/Vodevudev.conf"
[ -f "$conf" ] || fail "no settings file at $conf"
for line in "Gamma=64" "Volume=128" "Screenshot=0" "NBKeys=0" "Resolution=0"; do
  grep -qx "$line" "$conf" || fail "settings file lacks $line: $(cat "$conf")"
done
