# The windows in play: a healing potion drunk from the Inventory window, a chat line sent to
# the village elder, the Message Buffer shown and closed, save and quit, and the saved game
# loaded again.
source "$TERM_LIB"
"$TERM_HELPER" potion 777 || fail "the potion game could not be made"
start_game COLORTERM=truecolor
wait_for "File" || fail "no menu bar"
keys M-l
wait_for "HP:1╱" || fail "the potion game was not loaded"
keys i
wait_for "Inventory" || fail "no Inventory window"
wait_for "[ ] healing potion (drinks 1)" || fail "no potion in the backpack"
keys Enter   # Enter on the backpack uses the chosen slot
keys Escape
sleep 0.3
pane | grep -qF "Inventory" && fail "Escape did not close the Inventory window"
pane | grep -qF "HP:1╱" && fail "the potion did not heal"
keys M-s
wait_for "Are you sure to save and quit?" || fail "no question before saving"
keys Enter
wait_for "Press" || fail "not back at the title after saving"
"$TERM_HELPER" potion-check || fail "the saved game does not show the potion drunk"

# The village elder beside the character: "c" opens the chat, a line goes to the elder.
"$CHAT_SAVE" "$WORK" "$WORK/quest.ppm" 5 || fail "the chat game could not be made"
keys M-l
wait_for "HP:" || fail "the chat game was not loaded"
keys c
wait_for "Users In Chat" || fail "no Chat window"
keys -l "hello elder"
keys Enter
wait_for "hello elder" || fail "the chat line was not shown"
keys Escape
sleep 0.3
pane | grep -qF "Users In Chat" && fail "Escape did not close the Chat window"
keys M-m
wait_for "Message Buffer" || fail "Alt+M did not show the Message Buffer"
keys Escape
sleep 0.3
pane | grep -qF "Message Buffer" && fail "Escape did not close the Message Buffer"
keys F10 Right Right
wait_for "Message Buffer    Alt+M" || fail "no Options menu"
pane | grep -qF "x Message Buffer" && fail "the Message Buffer is still checked in the menu"
keys Escape
keys M-x
wait_for "Are you sure? ;-)" || fail "no question before leaving"
keys Enter
[ "$(wait_exit)" = "0" ] || fail "the game did not end with status 0"
