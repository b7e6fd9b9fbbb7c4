# The character stands beside the village elder in a saved game made by the game's own save
# routine. Loaded with Alt+L, "c" opens the chat with the elder; a greeting and a question
# about the quest are typed and sent with Enter, Escape closes the chat, and "q" shows the
# elder's quest on the quest screen, exactly as the game draws it.
source "$E2E_LIB"

"$CHAT_SAVE" . "$E2E_WORK/quests_expected.ppm" 4242 || fail "the saved game could not be made"

start_game
keys alt+l
focus_game
sleep 0.3

keys q
screenshot "$E2E_WORK/no_quest.png"
diff=$(pixel_difference "$E2E_WORK/no_quest.png" "$E2E_WORK/quests_expected.ppm")
[ "$diff" != "0" ] || fail "the quest was listed before anyone was asked"
keys Escape

keys c
chat=$(wait_window "Chat") || fail "no Chat window beside the elder"
xdotool windowfocus --sync "$chat" 2>/dev/null || xdotool windowfocus "$chat"
sleep 0.3
xdotool type --delay 40 "hello"
keys Return
xdotool type --delay 40 "any quest for me"
keys Return
import -window "$chat" "$E2E_WORK/chat.png"
keys Escape
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^Chat$' 2>/dev/null || true)" ] ||
  fail "Escape did not close the chat"

focus_game
keys q
screenshot "$E2E_WORK/quests.png"
diff=$(pixel_difference "$E2E_WORK/quests.png" "$E2E_WORK/quests_expected.ppm")
[ "$diff" = "0" ] || fail "the quest screen differs from the expected one in $diff pixels"
kill "$GAME_PID"
