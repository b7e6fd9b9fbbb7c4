# Save and quit, then Load Game at the title: Space starts a game, Alt+S and Yes write
# "savegame.dat" (its size follows from the counts stored in it) and return to the title, and
# Alt+L brings the same game back — the map and both status rows exactly as before saving.
source "$E2E_LIB"
export VESTMOOR_SEED=4242

# Whether the 8 x 16 cell (column, row) of a picture holds any non-black pixel: 1 or 0.
cell_ink() {
  convert "$1" -crop "8x16+$(($2 * 8))+$(($3 * 16))" +repage -fill black -opaque black \
    -format '%[fx:maxima.r+maxima.g+maxima.b>0?1:0]' info:
}

# A little-endian signed 32-bit number at a byte offset of a file.
i32_at() {
  od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '
}

start_game
keys space
sleep 0.5
screenshot "$E2E_WORK/before.png"
[ "$(cell_ink "$E2E_WORK/before.png" 0 23)" = "1" ] || fail "no first status row while playing"

save_and_quit

[ -f savegame.dat ] || fail "no savegame.dat in the working directory"
ls savegame.dat.* >/dev/null 2>&1 && fail "a temporary file was left behind: $(ls)"
size=$(stat -c %s savegame.dat)
[ "$(od -An -t x1 -N 2 savegame.dat | tr -d ' ')" = "3034" ] || fail "wrong format bytes"
# Walk the 100 levels by their stored counts: block, monster records, pile records.
pos=1050
for level in $(seq 0 99); do
  monsters=$(i32_at savegame.dat "$pos")
  piles=$(i32_at savegame.dat $((pos + 4)))
  pos=$((pos + 6016 + 113 * monsters + 449 * piles))
done
[ "$pos" = "$size" ] || fail "savegame.dat has $size bytes; its counts give $pos"

screenshot "$E2E_WORK/title.png"
"$SCREEN_DUMP" title "$E2E_WORK/title_expected.ppm" 64
diff=$(pixel_difference "$E2E_WORK/title.png" "$E2E_WORK/title_expected.ppm")
[ "$diff" = "0" ] || fail "after save and quit the title differs in $diff pixels"

keys alt+l
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Load error$' 2>/dev/null || true)" ] ||
  fail "the saved game was refused"
focus_game
screenshot "$E2E_WORK/after.png"
# The message rows were emptied with the title; the map and the status rows come back as they were.
convert "$E2E_WORK/before.png" -crop 640x368+0+32 +repage "$E2E_WORK/before_map.png"
convert "$E2E_WORK/after.png" -crop 640x368+0+32 +repage "$E2E_WORK/after_map.png"
diff=$(pixel_difference "$E2E_WORK/before_map.png" "$E2E_WORK/after_map.png")
[ "$diff" = "0" ] || fail "the loaded game's screen differs from the saved one in $diff pixels"
[ "$(cell_ink "$E2E_WORK/after.png" 0 24)" = "1" ] || fail "no second status row after loading"
[ "$(stat -c %s savegame.dat)" = "$size" ] || fail "loading did not leave savegame.dat in place"
kill "$GAME_PID"
