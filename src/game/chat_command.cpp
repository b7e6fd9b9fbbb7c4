// The Chat command.
#include "game/chat_command.h"

#include "game/game.h"
#include "game/view.h"
#include "talk/chat.h"

void OpenChat(TGame& game)
{
    if (VisibleMonsterList(game).empty())
        return;
    TChatModel model(game.Play(), [&game] { return VisibleMonsterList(game); });
    model.statusDrawn = [&game] { game.frontend.Repaint(); };
    // TODO: connect the Give Item window here once it has its model:
    // model.giveItemWindow = [&game](TChatModel& chat) { ... frontend.RunGiveWindow(...) ... };
    game.frontend.RunChatWindow(model);
}
