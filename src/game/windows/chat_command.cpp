// The Chat command.
#include "game/windows/chat_command.h"

#include "game/game.h"
#include "game/view.h"
#include "talk/chat.h"
#include "talk/gift.h"

void OpenChat(TGame& game)
{
    // With no creature in view, it returns before any model is built, so no window opens.
    if (VisibleMonsterList(game).empty())
        return;
    // The lambdas capture game by reference, and the list is rebuilt on each call, so it follows
    // the creatures currently in view.
    TChatModel model(game.Play(), [&game] { return VisibleMonsterList(game); });
    model.log = game.recording.Log();
    model.statusDrawn = [&game] { game.frontend.Repaint(); };
    model.giveItemWindow = [&game](TChatModel& chat) {
        TGiveModel give(game.Play(), chat, chat.AddresseeSlot(), chat.AddresseeText());
        give.log = game.recording.Log();
        game.frontend.RunGiveWindow(give);
    };
    game.frontend.RunChatWindow(model);
}
