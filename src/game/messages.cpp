// Message wrapping and the history kept in step with the Message Buffer window.
#include "game/messages.h"

#include "game/game.h"

namespace {

// A full screen row of spaces, written in colour 0 over both message rows before they are redrawn.
const std::string BlankRow(ScreenColumns, ' ');

void BlankMessageRows(TGame& game)
{
    game.screen.WriteAt(0, 0, BlankRow, 0);
    game.screen.WriteAt(0, 1, BlankRow, 0);
}

} // namespace

void AddMessage(TGame& game, const std::string& text)
{
    // After the character has died, new messages are dropped: nothing is joined, kept in the
    // history or drawn.
    if (game.mode == gmDead)
        return;
    // The new text is joined to the current line with one space. For example, "You hit." and "It
    // dies." become "You hit. It dies.", which stays on the current row while it fits in
    // ScreenColumns.
    std::string joined = game.currentMessage.empty() ? text : game.currentMessage + " " + text;
    if (joined.size() <= static_cast<std::size_t>(ScreenColumns)) {
        game.currentMessage = std::move(joined);
    } else {
        // Break after the last space among the first 80 characters, or after the first
        // character when there is none.
        std::size_t cut = 1;
        // The line is longer than ScreenColumns here, so joined[b - 1] is always in range. The cut
        // keeps the space on the previous line. For example, a space at index 74 gives cut 75:
        // characters 0 to 74 go up to the previous row, and the rest stays as the current line.
        for (std::size_t b = ScreenColumns; b >= 1; --b) {
            if (joined[b - 1] == ' ') {
                cut = b;
                break;
            }
        }
        game.previousMessage = joined.substr(0, cut);
        game.messageHistory.push_back(game.previousMessage);
        // The history is capped at MessageHistorySize. The oldest line is dropped from both the
        // history and the front end's buffer, so the two lists keep the same lines.
        if (game.messageHistory.size() > static_cast<std::size_t>(MessageHistorySize)) {
            game.messageHistory.pop_front();
            game.frontend.MessageBufferRemoveOldest();
        }
        game.frontend.MessageBufferAppend(game.previousMessage);
        game.currentMessage = joined.substr(cut);
        // Both rows are blanked before DrawMessages rewrites them, so the new lines are not drawn
        // over the old text.
        BlankMessageRows(game);
    }
    DrawMessages(game);
}

void DrawMessages(TGame& game)
{
    game.screen.WriteAt(0, 0, game.previousMessage, 7);
    game.screen.WriteAt(0, 1, game.currentMessage, 7);
}

void ClearMessages(TGame& game)
{
    // Only the two rows are emptied; the history and the front end's buffer keep their lines.
    game.previousMessage.clear();
    game.currentMessage.clear();
    BlankMessageRows(game);
}

void RefillMessageBuffer(TGame& game)
{
    // The front end's buffer is emptied first, then every history line is appended oldest first,
    // the same order in which AddMessage appended them.
    game.frontend.MessageBufferClear();
    for (const std::string& line : game.messageHistory)
        game.frontend.MessageBufferAppend(line);
}
