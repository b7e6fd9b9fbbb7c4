# A fight the character loses: the crafted saved game puts a character of 1 hit point next to
# an armoured hostile goblin; waiting with "." lets it strike until the character dies (a lucky
# escape may put that off a few turns), and the death screen shows the new high-score entry
# with its death line and the prompt to go on. The fatal blow leaves the saved game.
source "$E2E_LIB"
export VESTMOOR_SEED=12
"$PLAY_HELPER" fight lose || fail "could not craft the saved game"
start_game
keys alt+l
focus_game
dead=0
for turn in $(seq 1 15); do
  keys period
  screenshot "$E2E_WORK/turn.png"
  if [ "$(text_difference "$E2E_WORK/turn.png" 26 23 7 'Press "ENTER" to continue')" = "0" ]; then
    dead=1
    break
  fi
done
[ "$dead" = "1" ] || fail "no death screen after 15 turns"
he=$(text_difference "$E2E_WORK/turn.png" 12 1 15 "He was killed by goblin on 5 level of chaos dungeon.")
she=$(text_difference "$E2E_WORK/turn.png" 12 1 15 "She was killed by goblin on 5 level of chaos dungeon.")
[ "$he" = "0" ] || [ "$she" = "0" ] || fail "no death line on the death screen"
[ -f hiscore.dat ] || fail "no hiscore.dat"
[ -f savegame.dat ] || fail "the fatal blow removed the saved game"
keys Return
screenshot "$E2E_WORK/title.png"
"$SCREEN_DUMP" title "$E2E_WORK/title_expected.ppm" 64
[ "$(pixel_difference "$E2E_WORK/title.png" "$E2E_WORK/title_expected.ppm")" = "0" ] ||
  fail "Enter on the death screen did not lead to the title"
kill "$GAME_PID"
