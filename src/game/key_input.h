// Key presses as a platform reports them, turned into what the game's key handlers read: the
// virtual-key code, the modifiers and the character. Every front end fills a TKeyInput from
// its own key event and calls TranslateKeyInput, so the rules below hold on every platform.
#pragma once

#include <cstdint>

#include "game/menu.h"

// What HandleKey takes: a key code of vk (0 for none), kmShift | kmCtrl | kmAlt, and the
// character the key typed (0 for none).
struct TKeyPress {
    int key = 0;
    std::uint8_t modifiers = 0;
    char ch = 0;
};

// A key as a platform reports it.
struct TKeyInput {
    // The game's code for the key as the platform names it: vk::Left, 'A'..'Z',
    // vk::Digit0 + n for a digit key, vk::Enter, ..., vk::Shift / vk::Control / vk::Alt for a
    // lone modifier, vk::CapsLock, vk::NumLock, vk::Dead for a dead key, vk::Other for a key
    // known only by its character, vk::None for a key to ignore. A platform's table names
    // these constants; the rules for each are TranslateKeyInput's.
    int key = 0;
    // 0..9 when the key is a digit key of the top row by its position, whatever Shift or the
    // keyboard layout makes of it; -1 otherwise.
    int topRowDigit = -1;
    // The key lies on the numeric keypad.
    bool keypad = false;
    std::uint8_t modifiers = 0;
    // The character the key types, 0 for none.
    char32_t character = 0;
};

// The top-row digit keys are digits by their position (Shift+4 is still 4, and so is the key
// that types "'" on a French keyboard); the keypad's digits, + and - have their own codes; the
// character goes along only without Alt and Ctrl, and only when it is printable ASCII.
// A lone Shift, Ctrl or Alt is held: its own modifier bit is set, whatever the platform says of
// its state. CapsLock and NumLock keep their codes and type nothing; a dead key is vk::Other
// and types nothing (the letter it makes arrives with the next key). A result with key
// vk::None goes nowhere.
TKeyPress TranslateKeyInput(const TKeyInput& input);

// The lone Shift, Ctrl and Alt keys.
bool IsModifierKey(int key);
