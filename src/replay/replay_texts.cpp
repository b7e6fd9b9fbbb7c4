// The replay's words, from the windows' own titles.
#include "replay/replay_texts.h"

#include "game/windows/window_texts.h"

const char* ReplayWindowTitle(TReplayWindow window)
{
    switch (window) {
    case TReplayWindow::Generate: return GenerateTexts::Title;
    case TReplayWindow::Settings: return SettingsTexts::Title;
    case TReplayWindow::Inventory: return InventoryTexts::Title;
    case TReplayWindow::PickUp: return PickUpTexts::Title;
    case TReplayWindow::Give: return GiveTexts::Title;
    case TReplayWindow::Chat: return ChatTexts::Title;
    case TReplayWindow::Mindcraft: return MindcraftTexts::Title;
    // The editor's own caption is a long joke; the stand-in names it plainly.
    case TReplayWindow::Editor: return "Game Editor";
    }
    return "";
}

namespace ReplayTexts {

std::string StandInTitle(TReplayWindow window)
{
    return std::string("Replay: ") + ReplayWindowTitle(window);
}

std::string StandInHeading(TReplayWindow window)
{
    return std::string("The ") + ReplayWindowTitle(window) + " window, as it was used:";
}

} // namespace ReplayTexts
