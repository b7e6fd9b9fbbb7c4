# Walking, look mode and the door prompt in a seeded game: after each group of keys the real
# window shows exactly the screen the core draws for the same seed and keys.
source "$E2E_LIB"
export VESTMOOR_SEED=4242
start_game
keys space
sent=()
# check WHAT KEY...: the window gets the keys, and so does the core.
check() {
  local what="$1"
  shift
  keys "$@"
  sent+=("$@")
  compare_with_core "$what"
}
# The top-row digits are directions by their place: Shift+4 ("$") steps west as 4 does.
check_shifted_digit() {
  keys "shift+$1"
  sent+=("$1")
  compare_with_core "Shift+$1"
}
compare_with_core() {
  local what="$1"
  screenshot "$E2E_WORK/shot.png"
  "$PLAY_HELPER" keys "$E2E_WORK/expected.ppm" "$VESTMOOR_SEED" "${sent[@]}"
  local diff
  diff=$(pixel_difference "$E2E_WORK/shot.png" "$E2E_WORK/expected.ppm")
  [ "$diff" = "0" ] || fail "$what: the screen differs in $diff pixels"
}
check "walking" 4 4 8 7
check_shifted_digit 4
check_shifted_digit 6
check "look mode" l 1 1 2
check "look mode ended" Escape
check "door prompt" d
check "door prompt answered" 6
check "waiting" period 5
kill "$GAME_PID"
