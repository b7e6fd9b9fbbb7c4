// The quest screen and the Quests Info command.
#include "game/quest_screen.h"

#include <string>

#include "game/commands.h"
#include "game/game.h"
#include "game/view.h"

namespace {

constexpr const char* Heading = "Quests Information";
constexpr const char* NoQuests = "Currently you are not involved in any quests.";

} // namespace

void DrawQuestScreen(TGame& game)
{
    // The mode is set here, so a repaint that calls this function keeps the quest mode.
    game.mode = gmQuestInfo;
    const std::string blank(ScreenColumns, ' ');
    // Every row is blanked in colour 0 before the heading and the list are written.
    for (int row = 0; row < ScreenRows; ++row)
        game.screen.WriteAt(0, row, blank, 0);
    game.screen.WriteAt(30, 0, Heading, 14);
    int listed = 0;
    // Only running quests are listed, numbered from 1, on even rows. For example, the third
    // running quest goes on row 6 as "3. " followed by its title.
    for (const TQuest& quest : game.world.quests) {
        if (quest.status != qsRunning)
            continue;
        ++listed;
        game.screen.WriteAt(5, 2 * listed, std::to_string(listed) + ". " + quest.title, 5);
    }
    // With no running quest, row 2 holds the line saying so.
    if (listed == 0)
        game.screen.WriteAt(17, 2, NoQuests, 7);
}

void ToggleQuestInfo(TGame& game)
{
    if (game.mode == gmQuestInfo) {
        // On the way back the action menu is turned on again and the front end is told, and the
        // mode is set before the play screen is drawn.
        game.menu.SetActionMenu(true);
        game.frontend.MenuChanged();
        game.mode = gmPlaying;
        DrawPlayScreen(game);
        return;
    }
    // The action menu is turned off, so its commands are not offered while the quest screen is
    // shown.
    game.menu.SetActionMenu(false);
    game.frontend.MenuChanged();
    DrawQuestScreen(game);
}

// Goes through RunCommand rather than calling ToggleQuestInfo, so the menu entry's own handling
// applies.
void OpenQuestInfo(TGame& game) { RunCommand(game, TMenuEntry::Info1); }

void QuestInfoKeyDown(TGame& game, int key)
{
    if (key == vk::Escape)
        RunCommand(game, TMenuEntry::Info1);
}

void QuestInfoKeyPress(TGame& game, char ch)
{
    // Any other character only repaints.
    if (ch == 'Q')
        RunCommand(game, TMenuEntry::Info1);  // repaints
    else
        game.Repaint();
}
