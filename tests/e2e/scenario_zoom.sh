# The window's zoom on a 2560 x 1600 screen: the first start takes 3x; at 2x and 3x the
# window's picture is the 1x picture with each pixel a 2 x 2 or 3 x 3 square; Ctrl++ and
# Ctrl+- step the zoom and the window follows; the screenshot stays 640 x 400; zoom and place
# are there again after a restart.
# screen: 2560x1600
source "$E2E_LIB"
export VESTMOOR_SEED=4242
start_game
width() { window_size | cut -dx -f1; }
[ "$(width)" = "1920" ] || fail "the first start on 2560 x 1600 is not at 3x: $(window_size)"
keys space 4 4 8
keys ctrl+0
[ "$(width)" = "640" ] || fail "Ctrl+0 does not give the actual size: $(window_size)"
menu_bar=$(( $(window_size | cut -dx -f2) - 400 ))
zoomed_screenshot "$E2E_WORK/1x.png"
[ "$(identify -format '%wx%h' "$E2E_WORK/1x.png")" = "640x400" ] || fail "the 1x picture is not 640 x 400"

# zoom_check KEY ZOOM: the key steps the window to this zoom, whose picture is the 1x one
# scaled up by whole pixels.
zoom_check() {
  keys "$1"
  [ "$(width)" = "$((640 * $2))" ] || fail "$1 does not give ${2}x: $(window_size)"
  zoomed_screenshot "$E2E_WORK/zoomed.png"
  convert "$E2E_WORK/1x.png" -filter point -resize "$((100 * $2))%" "$E2E_WORK/expected.png"
  local diff
  diff=$(pixel_difference "$E2E_WORK/zoomed.png" "$E2E_WORK/expected.png")
  [ "$diff" = "0" ] || fail "at ${2}x the picture differs from the 1x one scaled up in $diff pixels"
}
zoom_check ctrl+plus 2
zoom_check ctrl+equal 3
zoom_check ctrl+minus 2
zoom_check ctrl+plus 3
zoom_check ctrl+minus 2

# The screenshot keeps the character screen's own size.
keys F12
sleep 0.5
[ -f scr00000.bmp ] || fail "no screenshot after F12: $(ls)"
[ "$(identify -format '%wx%h' scr00000.bmp)" = "640x400" ] || fail "the screenshot is not 640 x 400"

# A restart keeps the zoom (2x, not the 3x of a first start) and the window's place.
xdotool windowmove --sync "$GAME_WIN" 10 20
place=$(xdotool getwindowgeometry "$GAME_WIN" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
exit_game
grep -qx "Zoom=2" "$XDG_CONFIG_HOME/Tallowen/Vodevudev.conf" || fail "no Zoom=2 in the settings"
start_game
[ "$(width)" = "1280" ] || fail "the zoom is not there after a restart: $(window_size)"
now=$(xdotool getwindowgeometry "$GAME_WIN" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
[ "$now" = "$place" ] || fail "the window stood at $place and came back at $now"
exit_game
