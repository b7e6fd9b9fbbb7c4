// Translating a platform's key into the game's key code, modifiers and character.
#include "game/key_input.h"

// Keeps only the Shift, Ctrl and Alt bits, sets the bit of a lone modifier key itself, and turns a
// dead key into Other. Keypad digits and signs get their own codes, and top-row digits become
// Digit0 codes by their position. The character passes only for a nonzero key without Alt or Ctrl
// and in the range 32..126.
TKeyPress TranslateKeyInput(const TKeyInput& input)
{
    TKeyPress press;
    press.modifiers = input.modifiers & (kmShift | kmCtrl | kmAlt);
    press.key = input.key;
    if (input.key == vk::Shift)
        press.modifiers |= kmShift;
    else if (input.key == vk::Control)
        press.modifiers |= kmCtrl;
    else if (input.key == vk::Alt)
        press.modifiers |= kmAlt;
    // Keys that type nothing of their own, whatever character the platform reports with them.
    if (input.key == vk::Dead) {
        press.key = vk::Other;
        return press;
    }
    if (input.key == vk::CapsLock || input.key == vk::NumLock || IsModifierKey(input.key))
        return press;
    const bool digitKey = input.key >= vk::Digit0 && input.key <= vk::Digit0 + 9;
    if (input.keypad) {
        if (digitKey)
            press.key = vk::Numpad0 + (input.key - vk::Digit0);
        else if (input.key == vk::OemPlus)
            press.key = vk::Add;
        else if (input.key == vk::OemMinus)
            press.key = vk::Subtract;
    } else if (input.topRowDigit >= 0 && input.topRowDigit <= 9) {
        press.key = vk::Digit0 + input.topRowDigit;
    }
    // Key 0 is vk::None, so an ignored key carries no character either.
    if (press.key != 0 && !(press.modifiers & (kmAlt | kmCtrl)) && input.character >= 32 &&
        input.character <= 126)
        press.ch = static_cast<char>(input.character);
    return press;
}

bool IsModifierKey(int key)
{
    return key == vk::Shift || key == vk::Control || key == vk::Alt;
}
