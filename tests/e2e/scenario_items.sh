# Items in hand, in a crafted saved game: "i" opens the Inventory window, Use wields the battle
# axe from the backpack, and once the window closes the attack on the first status row is the
# one the core computes for the wielded axe. "p" opens Pick Up Items on the character's cell,
# where the first box is ticked and OK takes the wand. Saving again shows both in the file.
source "$E2E_LIB"
seed=777
"$ITEM_GAME" save "$seed" || fail "the crafted game could not be saved"
"$ITEM_GAME" expect "$seed" "$E2E_WORK/wielded.ppm" || fail "no expected picture"
convert "$E2E_WORK/wielded.ppm" -crop 640x16+0+368 +repage "$E2E_WORK/expected_row.png"

status_row() {
  convert "$1" -crop 640x16+0+368 +repage "$2"
}

start_game
keys alt+l
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Load error$' 2>/dev/null || true)" ] ||
  fail "the crafted game was refused"
focus_game
screenshot "$E2E_WORK/before.png"
status_row "$E2E_WORK/before.png" "$E2E_WORK/before_row.png"

keys i
win=$(wait_window "Inventory") || fail "no Inventory window"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
keys Tab space  # the item selector shows the axe; Tab reaches Use
keys Escape
[ -z "$(xdotool search --onlyvisible --name '^Inventory$' 2>/dev/null || true)" ] ||
  fail "Escape did not close the Inventory window"
focus_game
sleep 0.3
screenshot "$E2E_WORK/after.png"
status_row "$E2E_WORK/after.png" "$E2E_WORK/after_row.png"
diff=$(pixel_difference "$E2E_WORK/before_row.png" "$E2E_WORK/after_row.png")
[ "$diff" != "0" ] || fail "the status row did not change after wielding"
diff=$(pixel_difference "$E2E_WORK/after_row.png" "$E2E_WORK/expected_row.png")
[ "$diff" = "0" ] || fail "the status row after wielding differs from the core's in $diff pixels"

keys p
win=$(wait_window "Pick Up Items") || fail "no Pick Up Items window"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
keys space Return  # the first box has the focus; Enter presses OK
[ -z "$(xdotool search --onlyvisible --name '^Pick Up Items$' 2>/dev/null || true)" ] ||
  fail "OK did not close the Pick Up Items window"
focus_game

save_and_quit
"$ITEM_GAME" check || fail "the saved game does not show the wielded axe and the taken wand"
kill "$GAME_PID"
