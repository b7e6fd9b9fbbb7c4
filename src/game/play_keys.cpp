// Key handlers of the playing and quest screens.
#include "game/play_keys.h"

#include <array>

#include "game/commands.h"
#include "game/windows/editor_model.h"
#include "game/game.h"
#include "game/turn.h"
#include "play/travel.h"

namespace {

using E = TMenuEntry;

const char* const HeardPrayer = "You pray. You feel supported.";
const char* const UnheardPrayer = "You pray. But your praying remains unheard...";

// The upper-case letters reach the key-press handler; their lower-case forms are the menu's
// shortcuts and never do.
struct TLetterCommand {
    char ch;
    E entry;
};
// The table is searched before the switch. ',' is in it even though it is not a letter.
constexpr std::array<TLetterCommand, 7> LetterCommands = {{
    {',', E::PickUpp1},
    {'C', E::Chat1},
    {'D', E::OpenCloseDoor1},
    {'I', E::Inventory1},
    {'L', E::Look1},
    {'M', E::Magic1},
    {'Q', E::Info1},
}};

void Stairs(TGame& game, int direction)
{
    TPlay play = game.Play();
    TakeStairs(play, direction);
}

} // namespace

void PlayingKeyDown(TGame& game, int key)
{
    int dx, dy;
    // notebookKeys picks the key layout. A key that gives no direction does nothing, and no turn
    // passes.
    if (DirectionFromKey(key, game.notebookKeys != 0, dx, dy))
        DoTurn(game, dx, dy);
}

void PlayingKeyPress(TGame& game, char ch)
{
    for (const TLetterCommand& command : LetterCommands)
        if (command.ch == ch) {
            // RunCommand repaints, so the return skips the Repaint at the end and the screen is
            // not drawn twice.
            RunCommand(game, command.entry);  // repaints
            return;
        }
    switch (ch) {
    // Waiting is a turn with no movement.
    case '.': DoTurn(game, 0, 0); break;
    case '<': Stairs(game, sdUp); break;
    case '>': Stairs(game, sdDown); break;
    case '_': Pray(game); break;
    default: break;
    }
    // Every other character, including ones with no meaning here, repaints once.
    game.Repaint();
}

void Pray(TGame& game)
{
    // The cheater flag picks the message, and the same flag decides whether the editor opens. No
    // turn is passed here.
    game.AddMessage(game.world.cheater ? HeardPrayer : UnheardPrayer);
    if (game.world.cheater)
        OpenEditor(game);
}
