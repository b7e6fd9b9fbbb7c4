// Qt's key events as the game's platform-neutral key input (game/key_input.h).
#pragma once

#include "game/key_input.h"

class QKeyEvent;

// The key as Qt reports it: its code, its place (top-row digit, keypad), the modifiers and the
// character it typed.
TKeyInput KeyInputFromQt(const QKeyEvent& event);
// What the game's key handlers read.
TKeyPress TranslateKey(const QKeyEvent& event);
