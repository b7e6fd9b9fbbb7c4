// The terminal's keys named for the core: TTermKey as the game's TKeyInput, for the core's
// TranslateKeyInput to decide. The keypad in application mode has its own codes
// (KeypadKey), the top-row digits are digits by their place, a letter typed with Shift is its
// key with Shift, and Alt comes as Escape and the key together.
#pragma once

#include "game/key_input.h"
#include "term/term_terminal.h"

// The code term_terminal gives a keypad key in application mode: KeypadKey('7'), '+', ...
int KeypadKey(char key);

TKeyInput KeyInputFromTerm(const TTermKey& key);
