# The colours the terminal has: 24-bit where COLORTERM says so, the nearest of 256 on a
# 256-colour terminal, the 16 standard colours on a 16-colour one and the 8 (bright ones in
# bold) on the Linux console.
source "$TERM_LIB"
round=0
check() {  # TERM, COLORTERM, the pattern the title's colours show, one they must not
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  round=$((round + 1))
  SOCKET="vestmoor-term-test-$$-$round"
  start_game TERM=$1 COLORTERM=$2 VESTMOOR_SEED=5
  wait_for "Vestmoor" || fail "no title on $1"
  sleep 0.3
  pane_colours | grep -qE -- "$3" || fail "no colours like '$3' on TERM=$1 COLORTERM=$2"
  if [ "$4" != "" ] && pane_colours | grep -qE -- "$4"; then
    fail "colours like '$4' on TERM=$1 COLORTERM=$2"
  fi
}
check xterm-256color truecolor '38;2;[0-9]+;[0-9]+;[0-9]+m' ''
check xterm-256color '' '38;5;[0-9]+m' '38;2;'
check xterm '' '\[3[0-7]m' '38;[25];'
check linux '' '\[1m' '38;[25];'
