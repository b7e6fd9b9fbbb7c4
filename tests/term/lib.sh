# Shared by the terminal scenarios: the game in a tmux server of its own, in a fresh working
# directory and settings folder, with keys sent and the pane read back.
set -euo pipefail
# The pane holds UTF-8: the text tools count its characters, not bytes.
export LC_ALL=C.UTF-8

WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config"
SOCKET="vestmoor-term-test-$$"
SESSION=game
cd "$WORK"

cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  # The game ends on the hang-up and writes its replay and settings first.
  sleep 0.3
  if [ "${KEEP_WORK:-}" = "" ]; then rm -rf "$WORK" || true; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- the pane:" >&2
  tmux -L "$SOCKET" capture-pane -p -t "$SESSION" >&2 2>/dev/null || true
  exit 1
}

# start_game [ENV=VALUE...] [-- ARGS...]: vestmoor-term in an 80 x 26 pane; the pane stays
# after the game ends, and the game's exit status is left in $WORK/status.
start_game() {
  local environment=() arguments=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then shift; arguments=("$@"); break; fi
    environment+=("$1"); shift
  done
  tmux -L "$SOCKET" -f /dev/null new-session -d -s "$SESSION" -x "${COLUMNS_WANTED:-80}" -y "${ROWS_WANTED:-26}" \
    "env XDG_CONFIG_HOME='$XDG_CONFIG_HOME' SDL_AUDIODRIVER=dummy ${environment[*]} '$VESTMOOR_TERM' ${arguments[*]}; echo \$? > '$WORK/status'; sleep 600"
  tmux -L "$SOCKET" set-option -t "$SESSION" status off >/dev/null
}

# keys KEY...: tmux's key names. Escape goes alone: Escape and a key that come together are Alt
# and that key, as on every terminal.
keys() {
  if [ "${1:-}" = "-l" ]; then tmux -L "$SOCKET" send-keys -t "$SESSION" "$@"; return; fi
  local key
  for key in "$@"; do
    tmux -L "$SOCKET" send-keys -t "$SESSION" "$key"
    if [ "$key" = "Escape" ]; then sleep 0.15; fi
  done
}
pane() { tmux -L "$SOCKET" capture-pane -p -t "$SESSION"; }
pane_colours() { tmux -L "$SOCKET" capture-pane -p -e -t "$SESSION"; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The game's screen: the pane's rows 2..26 (below the menu bar), trailing blanks cut.
screen_text() { pane | sed -n '2,26p' | sed 's/ *$//'; }

# wait_screen EXPECTED_FILE: until the screen equals the file.
wait_screen() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    screen_text > "$WORK/screen.txt"
    cmp -s "$WORK/screen.txt" "$1" && return 0
    sleep 0.1
  done
  diff "$1" "$WORK/screen.txt" >&2 || true
  return 1
}

# wait_exit: until the game has ended; prints its exit status.
wait_exit() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    [ -s "$WORK/status" ] && { cat "$WORK/status"; return 0; }
    sleep 0.1
  done
  return 1
}
