// The table of modes: each mode's keys and screen in one place.
#include "game/modes.h"

#include <array>

#include "game/commands.h"
#include "game/game.h"
#include "game/look.h"
#include "game/messages.h"
#include "game/quest_screen.h"
#include "game/play_keys.h"
#include "game/view.h"

namespace {

void IgnoreKey(TGame&, int) {}

void RepaintOnPress(TGame& game, char) { game.Repaint(); }

// Title: "C" opens the character creation window, as Alt+C does.
void TitlePress(TGame& game, char ch)
{
    if (ch == 'C')
        RunCommand(game, TMenuEntry::GenratePC1);
}

// The death screen: Enter or Escape leads back to the title.
void DeadKeyDown(TGame& game, int key)
{
    if (key == vk::Enter || key == vk::Escape)
        BackToTitle(game);
}

void PaintTitle(TGame& game) { game.DrawTitle(); }
void PaintDeath(TGame& game) { game.DrawDeathScreen(); }

// Indexed by TGameMode.
constexpr std::array<TModeBehaviour, GameModeCount> Modes = {{
    /* gmPlaying   */ {PlayingKeyDown, PlayingKeyPress, DrawPlayScreen},
    /* gmQuestInfo */ {QuestInfoKeyDown, QuestInfoKeyPress, DrawQuestScreen},
    /* gmTitle     */ {IgnoreKey, TitlePress, PaintTitle},
    /* gmDead      */ {DeadKeyDown, RepaintOnPress, PaintDeath},
    /* gmLook      */ {LookKeyDown, RepaintOnPress, DrawLookScreen},
    /* gmDoor      */ {DoorKeyDown, RepaintOnPress, DrawDoorScreen},
}};

} // namespace

const TModeBehaviour& ModeBehaviour(TGameMode mode)
{
    return Modes[static_cast<std::size_t>(mode) < Modes.size() ? mode : gmTitle];
}
