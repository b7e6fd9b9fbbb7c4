# The game saved in the terminal is byte for byte the one the core saves for the same seed and
# keys; the menus (F10, Alt and a menu's letter) reach the same commands as the shortcuts.
source "$TERM_LIB"
seed=11
start_game VESTMOOR_SEED=$seed
wait_for "File" || fail "no menu bar"
keys Space Right Right Down 3 3 Left
keys F10
wait_for "Save Game" || fail "F10 did not open the File menu"
keys Escape M-f
wait_for "Load Game" || fail "Alt+F did not open the File menu"
keys s
wait_for "Are you sure to save and quit?" || fail "the menu's Save Game asked nothing"
keys Enter
wait_for "Press" || fail "not back at the title after saving"
mkdir "$WORK/core"
"$TERM_HELPER" save $seed "$WORK/core" Right Right Down 3 3 Left || fail "the core could not save"
cmp savegame.dat "$WORK/core/savegame.dat" || fail "the saved games differ"
