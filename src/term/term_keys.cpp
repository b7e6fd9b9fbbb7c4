// Naming the terminal's keys.
#include "term/term_keys.h"

#include <curses.h>

namespace {

// Keypad codes are this base plus the key's ASCII character, so KeypadKey('7') is 0x1007 + 0x30 =
// 0x1037; the range check below takes only the 128 codes from the base up.
constexpr int KeypadBase = 0x1000;

} // namespace

int KeypadKey(char key) { return KeypadBase + key; }

TKeyInput KeyInputFromTerm(const TTermKey& key)
{
    TKeyInput input;
    if (key.alt)
        input.modifiers |= kmAlt;
    // A nonzero code is a curses key or a keypad code; with code 0 the key is the character in ch.
    if (key.code != 0) {
        if (key.code >= KeypadBase && key.code < KeypadBase + 128) {
            const char c = static_cast<char>(key.code - KeypadBase);
            input.keypad = true;
            input.character = static_cast<char32_t>(c);
            // Keypad digits get the same key as the top-row digits but with keypad set and no
            // topRowDigit, so the core can tell the two apart.
            if (c >= '0' && c <= '9')
                input.key = vk::Digit0 + (c - '0');
            else if (c == '+')
                input.key = vk::OemPlus;
            else if (c == '-')
                input.key = vk::OemMinus;
            else
                input.key = vk::Other;
            return input;
        }
        switch (key.code) {
        case KEY_LEFT: input.key = vk::Left; break;
        case KEY_RIGHT: input.key = vk::Right; break;
        case KEY_UP: input.key = vk::Up; break;
        case KEY_DOWN: input.key = vk::Down; break;
        case KEY_SLEFT: input.key = vk::Left; input.modifiers |= kmShift; break;
        case KEY_SRIGHT: input.key = vk::Right; input.modifiers |= kmShift; break;
        // KEY_ENTER is marked as a keypad key, unlike Enter typed as '\r' or '\n'.
        case KEY_ENTER: input.key = vk::Enter; input.keypad = true; break;
        case KEY_BACKSPACE: input.key = vk::Back; break;
        case KEY_F(11): input.key = vk::F11; break;
        case KEY_F(12): input.key = vk::F12; break;
        // Home, Page Up, the keypad's centre without NumLock and the like are no directions,
        // as on the desktop; other function keys the game knows nothing of.
        default: input.key = vk::None; break;
        }
        return input;
    }
    const char32_t c = key.ch;
    // Both line endings become Enter with the character '\r'.
    if (c == '\r' || c == '\n') {
        input.key = vk::Enter;
        input.character = '\r';
    } else if (c == 27) {
        input.key = vk::Escape;
    } else if (c == '\t') {
        // Tab (9) has to be caught here, before the Ctrl range 1..26 below would take it as
        // Ctrl+I.
        input.key = vk::Other;  // a key known by a character the game does not take
    } else if (c == 127 || c == 8) {
        input.key = vk::Back;
    } else if (c == ' ') {
        input.key = vk::Space;
        input.character = c;
    } else if (c >= '0' && c <= '9') {
        input.key = vk::Digit0 + static_cast<int>(c - '0');
        input.topRowDigit = static_cast<int>(c - '0');
        input.character = c;
    } else if (c >= 'a' && c <= 'z') {
        // Lower-case letters give the upper-case key code without Shift: 'c' gives 'C'.
        input.key = 'A' + static_cast<int>(c - 'a');
        input.character = c;
    } else if (c >= 'A' && c <= 'Z') {
        input.key = static_cast<int>(c);
        input.modifiers |= kmShift;
        input.character = c;
    } else if (c >= 1 && c <= 26) {
        // Ctrl and a letter (Tab, Enter and Backspace were taken above).
        input.key = 'A' + static_cast<int>(c - 1);
        // Ctrl+C arrives as 3 and gives key 'A' + 2 = 'C' with Ctrl, and no character.
        input.modifiers |= kmCtrl;
    } else if (c == '+' || c == '=') {
        input.key = vk::OemPlus;
        // '=' and '+' share OemPlus; '+' counts as that key with Shift.
        input.modifiers |= c == '+' ? kmShift : 0;
        input.character = c;
    } else if (c == '-') {
        input.key = vk::OemMinus;
        input.character = c;
    } else if (c >= 32) {
        // Any other printable character, ASCII or not, goes to the core as Other with its
        // character.
        input.key = vk::Other;
        input.character = c;
    }
    return input;
}
