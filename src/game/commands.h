// The main window's menu commands and the two key handlers, as core operations: the window
// translates a click or a key press and calls these; they change the game and repaint.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/menu.h"

class TGame;
class TNotices;

// Runs a menu command if its entry is enabled; repaints afterwards.
void RunCommand(TGame& game, TMenuEntry entry);
// Begins a game from the title; `created` when the Generate window made the character.
void StartPlay(TGame& game, bool created);
// Back to the title screen with its menu: after a death, a restart or a save.
void BackToTitle(TGame& game);
// Whether a saved game lies where the game keeps its files.
bool SaveGameExists(TGame& game);

// One key press as the window receives it: a menu shortcut (exact modifiers) goes to the
// menu whether its entry is enabled or not; any other key goes to KeyDown and then, when it
// produced a character (ch != 0), to KeyPress.
void HandleKey(TGame& game, int key, std::uint8_t modifiers, char ch);
void KeyDown(TGame& game, int key);
void KeyPress(TGame& game, char ch);

// A saved game the player hands in from outside the game (the page's upload), `size` bytes
// that `read` reads whole: put in place as PutSavedGame does, and Load Game is enabled. A file
// from outside is no input of a recorded game, so neither the store's results nor the box are
// recorded: `notices` is the front end itself, not the game's recorded frontend. True when it
// is in place.
bool HandInSavedGame(TGame& game, TNotices& notices, std::uint64_t size,
                     const std::function<std::vector<std::uint8_t>()>& read);

// The Message Buffer window was closed by its own close box.
void MessageBufferClosed(TGame& game);
// The player went away without a word: the terminal, or the connection to it, hung up. A game
// the player could save now is saved and quit as Save Game does after its Yes, so it can be
// taken up again; a save that fails leaves things as they were. One input of its own.
void HangUp(TGame& game);
// The platform left full screen by itself (its own key, or it refused): the view follows.
void LeaveFullScreen(TGame& game);

// The step a key gives in the chosen layout; false when the key is no direction.
bool DirectionFromKey(int key, bool notebookKeys, int& dx, int& dy);
