// Menu commands and key handling of the main window.
#include "game/commands.h"

#include <algorithm>
#include <array>
#include <utility>

#include "creatures/character_creation.h"
#include "game/windows/chat_command.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/key_input.h"
#include "game/look.h"
#include "game/messages.h"
#include "game/windows/options.h"
#include "game/quest_screen.h"
#include "game/screenshot.h"
#include "game/windows/mindcraft.h"
#include "game/windows/pick_up_model.h"
#include "persist/saved_game.h"

namespace {

using E = TMenuEntry;

void MenuChanged(TGame& game) { game.frontend.MenuChanged(); }

void CreatePlayerCharacter(TGame& game)
{
    TGenerateModel model(game.world.pc, game.RandomSource());
    model.log = game.recording.Log();
    if (!game.frontend.RunGenerateWindow(model))
        return;
    game.world.pc.SetName(model.name);  // the name field as typed, cut to 20 characters
    StartPlay(game, true);
}

void Restart(TGame& game)
{
    if (game.frontend.ShowMsgBox("Are you sure to restart?", "Restart Game", mbYesNo) == mrYes)
        BackToTitle(game);
}

// Load Game, from the title or during play: a loaded game is played on at once. A refused file
// has shown its message and left everything as it was.
void Load(TGame& game)
{
    if (!LoadGame(game.world, game.frontend, game.files))
        return;
    game.menu.SetPlayingState(false);
    MenuChanged(game);
    game.ResumeGame();
}

// Save Game is save-and-quit. When the save fails (reported by the error handler) the game
// goes on, so nothing is lost.
void Save(TGame& game)
{
    game.menu.Enable(E::SaveGame1, false);
    MenuChanged(game);
    if (game.frontend.ShowMsgBox("Are you sure to save and quit?", "Save game", mbYesNo) == mrYes &&
        SaveGame(game.world, game.frontend, game.files)) {
        BackToTitle(game);
        return;
    }
    game.menu.Enable(E::SaveGame1, true);
    MenuChanged(game);
}

void Exit(TGame& game)
{
    if (game.frontend.ShowMsgBox("Are you sure? ;-)", "Exit", mbYesNo) == mrYes)
        game.frontend.CloseMainWindow();
}

void ToggleMessageBuffer(TGame& game)
{
    bool show = !game.menu.MessageBufferChecked();
    game.menu.SetMessageBufferChecked(show);
    MenuChanged(game);
    game.frontend.ShowMessageBuffer(show);
}

void Settings(TGame& game)
{
    TOptionsModel model(game);
    game.frontend.RunSettingsWindow(model);
}

// The window's size. Zoom steps are the window's; full screen shows the picture at the
// largest scale the screen holds, and the zoom commands keep the window's zoom for later.
void Zoom(TGame& game, int step)
{
    if (game.view.fullScreen)
        return;
    const int zoom = step == 0 ? MinZoom : std::min(StepZoom(game.view.zoom, step), game.view.largestZoom);
    if (zoom == game.view.zoom)
        return;
    game.view.zoom = zoom;
    game.frontend.ViewChanged();
}

void ToggleFullScreen(TGame& game)
{
    game.view.fullScreen = !game.view.fullScreen;
    game.frontend.ViewChanged();
}

using TCommand = void (*)(TGame&);

// The handler of each menu entry, indexed by TMenuEntry; an entry without one does nothing yet.
constexpr std::array<TCommand, MenuEntryCount> Commands = [] {
    std::array<TCommand, MenuEntryCount> table{};
    auto set = [&table](E entry, TCommand command) { table[static_cast<std::size_t>(entry)] = command; };
    set(E::GenratePC1, CreatePlayerCharacter);
    set(E::StartGame1, [](TGame& game) { StartPlay(game, false); });
    set(E::LoadGame1, Load);
    set(E::SaveGame1, Save);
    set(E::Restart1, Restart);
    set(E::Exit1, Exit);
    set(E::Settings1, Settings);
    set(E::Inventory1, OpenInventory);
    set(E::PickUpp1, OpenPickUp);
    set(E::Messagebuffer1, ToggleMessageBuffer);
    set(E::Chat1, OpenChat);
    set(E::Info1, ToggleQuestInfo);
    set(E::Screenshot1, TakeScreenshot);
    set(E::Magic1, OpenMindcraft);
    set(E::Look1, LookCommand);
    set(E::OpenCloseDoor1, DoorCommand);
    set(E::ZoomIn1, [](TGame& game) { Zoom(game, +1); });
    set(E::ZoomOut1, [](TGame& game) { Zoom(game, -1); });
    set(E::ActualSize1, [](TGame& game) { Zoom(game, 0); });
    set(E::FullScreen1, ToggleFullScreen);
    return table;
}();

} // namespace

void LeaveFullScreen(TGame& game)
{
    if (!game.view.fullScreen)
        return;
    game.view.fullScreen = false;
    game.frontend.ViewChanged();
}

bool SaveGameExists(TGame& game) { return game.files.CanOpen(SavedGameFileName); }

bool HandInSavedGame(TGame& game, TNotices& notices, std::uint64_t size,
                     const std::function<std::vector<std::uint8_t>()>& read)
{
    TFileTap* tap = std::exchange(game.files.tap, nullptr);
    const bool placed = PutSavedGame(size, read, notices, game.files);
    game.files.tap = tap;
    if (placed && !game.menu.Enabled(E::LoadGame1)) {
        game.menu.Enable(E::LoadGame1, true);
        MenuChanged(game);
    }
    return placed;
}

void BackToTitle(TGame& game)
{
    game.recording.EndGame();
    game.menu.SetTitleState();
    MenuChanged(game);
    game.ResetToTitle();
}

void StartPlay(TGame& game, bool created)
{
    game.menu.SetPlayingState(SaveGameExists(game));
    MenuChanged(game);
    game.BeginGame(created);
}

void RunCommand(TGame& game, TMenuEntry entry)
{
    TInputScope input(game);
    if (TReplayWriter* log = input.Log()) {
        log->Tag(rt::Command);
        log->U8(static_cast<std::uint8_t>(entry));
    }
    if (!game.menu.Enabled(entry))
        return;
    if (TCommand command = Commands[static_cast<std::size_t>(entry)])
        command(game);
    game.Repaint();
}

void HandleKey(TGame& game, int key, std::uint8_t modifiers, char ch)
{
    TInputScope input(game);
    if (TReplayWriter* log = input.Log())
        log->Key(key, modifiers, ch);
    if (auto entry = FindShortcut(key, modifiers)) {
        RunCommand(game, *entry);
        return;
    }
    KeyDown(game, key);
    if (ch != 0)
        KeyPress(game, ch);
}

void KeyDown(TGame& game, int key)
{
    TInputScope input(game);
    if (TReplayWriter* log = input.Log()) {
        log->Tag(rt::KeyDown);
        log->VarUint(static_cast<std::uint32_t>(key));
    }
    ClearMessages(game);
    // A lone Shift, Ctrl or Alt is held for the key that follows (Shift+4 on a French
    // keyboard): it empties the message rows like every key, but means nothing to a mode,
    // so it does not end the door prompt before the direction arrives.
    if (!IsModifierKey(key))
        ModeBehaviour(game.mode).keyDown(game, key);
    game.Repaint();
}

void KeyPress(TGame& game, char ch)
{
    TInputScope input(game);
    if (TReplayWriter* log = input.Log()) {
        log->Tag(rt::KeyPress);
        log->U8(static_cast<std::uint8_t>(ch));
    }
    ModeBehaviour(game.mode).keyPress(game, ch);
}

void MessageBufferClosed(TGame& game)
{
    TInputScope input(game);
    if (TReplayWriter* log = input.Log())
        log->Tag(rt::MessageBufferClosed);
    game.menu.SetMessageBufferChecked(false);
    MenuChanged(game);
}

void HangUp(TGame& game)
{
    TInputScope input(game);
    if (TReplayWriter* log = input.Log())
        log->Tag(rt::HangUp);
    if (game.menu.Enabled(E::SaveGame1) && SaveGame(game.world, game.frontend, game.files))
        BackToTitle(game);
}

bool DirectionFromKey(int key, bool notebookKeys, int& dx, int& dy)
{
    struct TStep {
        int dx, dy;
    };
    // Index by keypad digit 1..9 (0 unused): the keypad and the standard top row agree.
    static constexpr TStep ByDigit[10] = {{0, 0},  {-1, 1}, {0, 1},  {1, 1},  {-1, 0},
                                          {0, 0},  {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    // Interface II: top-row digit d moves as keypad digit InterfaceII[d].
    static constexpr int InterfaceII[10] = {0, 7, 9, 1, 3, 5, 4, 6, 2, 8};
    switch (key) {
    case vk::Left: dx = -1; dy = 0; return true;
    case vk::Up: dx = 0; dy = -1; return true;
    case vk::Right: dx = 1; dy = 0; return true;
    case vk::Down: dx = 0; dy = 1; return true;
    default: break;
    }
    int digit;
    if (key >= vk::Numpad0 + 1 && key <= vk::Numpad0 + 9)
        digit = key - vk::Numpad0;
    else if (key >= vk::Digit0 + 1 && key <= vk::Digit0 + 9)
        digit = notebookKeys ? InterfaceII[key - vk::Digit0] : key - vk::Digit0;
    else
        return false;
    dx = ByDigit[digit].dx;
    dy = ByDigit[digit].dy;
    return true;
}
