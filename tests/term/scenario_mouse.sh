# The mouse, as a player in a terminal that reports it uses it: a click opens the File menu and
# chooses Exit, a click on No leaves the question, and a click on Yes ends the game. A box
# opens where it stays (it once flashed in the top left corner first, over the menu bar).
source "$TERM_LIB"

# click TEXT: a left click on the first character of TEXT where the pane shows it, reported as
# the terminal does (press and release, X10 encoding).
click() {
  local row=0 line prefix
  while IFS= read -r line; do
    if [[ "$line" == *"$1"* ]]; then
      prefix=${line%%"$1"*}
      local x=$((${#prefix} + 33)) y=$((row + 33))
      keys -l "$(printf '\e[M %b%b\e[M#%b%b' "\\$(printf '%03o' $x)" "\\$(printf '%03o' $y)" \
        "\\$(printf '%03o' $x)" "\\$(printf '%03o' $y)")"
      return 0
    fi
    row=$((row + 1))
  done < <(pane)
  fail "no \"$1\" on the pane to click"
}

start_game
wait_for "File" || fail "no menu bar"
click "File"
wait_for "Start Game" || fail "a click on File did not open the menu"
click "Exit "
wait_for "Are you sure? ;-)" || fail "a click on Exit did not ask"
pane | head -n 1 | grep -qF "File" || fail "the question was drawn over the menu bar first"
click "[ No ]"
deadline=$((SECONDS + 10))
while pane | grep -qF "Are you sure? ;-)"; do
  [ $SECONDS -lt $deadline ] || fail "a click on No did not close the question"
  sleep 0.1
done
pane | grep -qF "Press" || fail "not at the title after No"
click "File"
wait_for "Start Game" || fail "the menu did not open again"
click "Exit "
wait_for "Are you sure? ;-)" || fail "no question the second time"
click "Yes"
[ "$(wait_exit)" = "0" ] || fail "a click on Yes did not end the game with status 0"
