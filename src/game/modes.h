// The game's modes and what each does with a key and a repaint. A mode is one entry of the
// table: its key-down handler, its key-press handler and its screen. A new mode is a new entry.
#pragma once

#include <cstdint>

class TGame;

enum TGameMode : std::uint8_t {
    gmPlaying = 0,
    gmQuestInfo = 1,
    gmTitle = 2,
    gmDead = 3,
    gmLook = 4,
    gmDoor = 5,
};
constexpr int GameModeCount = 6;

struct TModeBehaviour {
    // A key went down (after the message rows were cleared); the caller repaints afterwards.
    void (*keyDown)(TGame& game, int key);
    // The key produced a character; the handler repaints when it changed the screen.
    void (*keyPress)(TGame& game, char ch);
    // Draws the mode's screen into the cleared character screen.
    void (*paint)(TGame& game);
};

const TModeBehaviour& ModeBehaviour(TGameMode mode);
