# The title screen appears, pixel for pixel as the cell buffer holds it.
source "$E2E_LIB"
start_game
screenshot "$E2E_WORK/title.png"
"$SCREEN_DUMP" title "$E2E_WORK/expected.ppm" 64
diff=$(pixel_difference "$E2E_WORK/title.png" "$E2E_WORK/expected.ppm")
[ "$diff" = "0" ] || fail "title screen differs from the cell buffer in $diff pixels"
# The version text in colour 12 (64, 255, 64) at row 12, column 60: the 'V' has ink there.
ink=$(convert "$E2E_WORK/title.png" -crop 8x16+480+192 +repage -fill black +opaque "rgb(64,255,64)" \
      -format '%[fx:mean*w*h>0?1:0]' info:)
[ "$ink" = "1" ] || fail "no colour-12 ink where the version text starts"
kill "$GAME_PID"
