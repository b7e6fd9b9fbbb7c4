# Full screen on a 1920 x 1080 screen: F11 fills it with the picture at 2x, the largest scale
# below the menu bar, centred on black; F11 leaves for the window as it was.
# screen: 1920x1080
source "$E2E_LIB"
export VESTMOOR_SEED=4242
start_game
width() { window_size | cut -dx -f1; }
[ "$(width)" = "1280" ] || fail "the first start on 1920 x 1080 is not at 2x: $(window_size)"
keys space 4 4 8
keys ctrl+0
[ "$(width)" = "640" ] || fail "Ctrl+0 does not give the actual size: $(window_size)"
menu_bar=$(( $(window_size | cut -dx -f2) - 400 ))
place=$(xdotool getwindowgeometry "$GAME_WIN" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
zoomed_screenshot "$E2E_WORK/1x.png"

# Full screen: 2x is the largest scale below the menu bar, centred, black around it.
keys F11
sleep 0.5
[ "$(window_size)" = "1920x1080" ] || fail "F11 does not fill the screen: $(window_size)"
import -window root "$E2E_WORK/screen.png"
left=$(( (1920 - 1280) / 2 )) top=$(( menu_bar + (1080 - menu_bar - 800) / 2 ))
convert "$E2E_WORK/screen.png" -crop "1280x800+${left}+${top}" +repage "$E2E_WORK/centre.png"
convert "$E2E_WORK/1x.png" -filter point -resize 200% "$E2E_WORK/expected.png"
diff=$(pixel_difference "$E2E_WORK/centre.png" "$E2E_WORK/expected.png")
[ "$diff" = "0" ] || fail "in full screen the centred picture differs in $diff pixels"
convert "$E2E_WORK/screen.png" -crop "1920x$((1080 - menu_bar))+0+${menu_bar}" +repage \
  -fill black -draw "rectangle $left,$((top - menu_bar)) $((left + 1279)),$((top - menu_bar + 799))" \
  "$E2E_WORK/around.png"
[ "$(convert "$E2E_WORK/around.png" -format '%[max]' info:)" = "0" ] || fail "full screen is not black around the picture"
keys F11
sleep 0.5
[ "$(width)" = "640" ] || fail "F11 does not leave full screen for 1x: $(window_size)"
now=$(xdotool getwindowgeometry "$GAME_WIN" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
[ "$now" = "$place" ] || fail "the window stood at $place and came back at $now"
exit_game

