// Translating a platform's key report into the key code, modifiers and character the game's
// key handlers read.
#include <gtest/gtest.h>

#include "game/key_input.h"

namespace {

struct TKeyCase {
    const char* what;
    TKeyInput input;
    TKeyPress press;
};

TKeyInput Input(int key, int topRowDigit, bool keypad, std::uint8_t modifiers, char32_t character)
{
    TKeyInput input;
    input.key = key;
    input.topRowDigit = topRowDigit;
    input.keypad = keypad;
    input.modifiers = modifiers;
    input.character = character;
    return input;
}

const TKeyCase Cases[] = {
    {"top-row 4", Input(vk::Digit0 + 4, 4, false, kmNone, U'4'), {vk::Digit0 + 4, kmNone, '4'}},
    // Shift turns the key's character into "$", but the key is still the top row's 4.
    {"Shift+4 on the top row", Input(0xFF, 4, false, kmShift, U'$'), {vk::Digit0 + 4, kmShift, '$'}},
    // A French keyboard's top row types symbols without Shift.
    {"French top-row 4", Input(0xFF, 4, false, kmNone, U'\''), {vk::Digit0 + 4, kmNone, '\''}},
    {"French top-row 7 with an accent", Input(0xFF, 7, false, kmNone, U'\u00E8'), {vk::Digit0 + 7, kmNone, 0}},
    {"French Shift+0", Input(vk::Digit0, 0, false, kmShift, U'0'), {vk::Digit0, kmShift, '0'}},
    // A digit typed by another key (a layout with digits elsewhere) is no top-row digit.
    {"a digit off the top row", Input(vk::Digit0 + 2, -1, false, kmNone, U'2'), {vk::Digit0 + 2, kmNone, '2'}},
    {"keypad 8 with NumLock", Input(vk::Digit0 + 8, -1, true, kmNone, U'8'), {vk::Numpad0 + 8, kmNone, '8'}},
    {"keypad 8 with Shift", Input(vk::Digit0 + 8, -1, true, kmShift, U'8'), {vk::Numpad0 + 8, kmShift, '8'}},
    {"keypad 8 without NumLock", Input(vk::Up, -1, true, kmNone, 0), {vk::Up, kmNone, 0}},
    {"keypad 7 without NumLock", Input(0xFF, -1, true, kmNone, 0), {0xFF, kmNone, 0}},
    {"upper-case C", Input('C', -1, false, kmShift, U'C'), {'C', kmShift, 'C'}},
    {"Alt+C types nothing", Input('C', -1, false, kmAlt, U'c'), {'C', kmAlt, 0}},
    {"Ctrl+C types nothing", Input('C', -1, false, kmCtrl, U'\x03'), {'C', kmCtrl, 0}},
    {"Shift+Ctrl+4 types nothing", Input(0xFF, 4, false, kmShift | kmCtrl, U'$'), {vk::Digit0 + 4, kmShift | kmCtrl, 0}},
    {"a lone Shift", Input(vk::Shift, -1, false, kmShift, 0), {vk::Shift, kmShift, 0}},
    {"a lone Ctrl", Input(vk::Control, -1, false, kmCtrl, 0), {vk::Control, kmCtrl, 0}},
    {"a lone Alt", Input(vk::Alt, -1, false, kmAlt, 0), {vk::Alt, kmAlt, 0}},
    // A platform that does not count a modifier key as held while it goes down (X11).
    {"a lone Shift not reported held", Input(vk::Shift, -1, false, kmNone, 0), {vk::Shift, kmShift, 0}},
    {"a lone Alt with Ctrl held", Input(vk::Alt, -1, false, kmCtrl, 0), {vk::Alt, kmCtrl | kmAlt, 0}},
    // Lock keys and dead keys reach the key-down handler (they empty the message rows) and
    // type nothing, even where the platform reports a character with them.
    {"CapsLock", Input(vk::CapsLock, -1, false, kmNone, 0), {vk::CapsLock, kmNone, 0}},
    {"NumLock on the keypad", Input(vk::NumLock, -1, true, kmNone, 0), {vk::NumLock, kmNone, 0}},
    {"a dead circumflex", Input(vk::Dead, -1, false, kmNone, U'^'), {vk::Other, kmNone, 0}},
    {"a dead key on the top row", Input(vk::Dead, 2, false, kmNone, U'~'), {vk::Other, kmNone, 0}},
    {"keypad +", Input(vk::OemPlus, -1, true, kmCtrl, U'+'), {vk::Add, kmCtrl, 0}},
    {"keypad -", Input(vk::OemMinus, -1, true, kmNone, U'-'), {vk::Subtract, kmNone, '-'}},
    {"comma", Input(0xFF, -1, false, kmNone, U','), {0xFF, kmNone, ','}},
    {"Shift+. is >", Input(0xFF, -1, false, kmShift, U'>'), {0xFF, kmShift, '>'}},
    {"Enter types a control character", Input(vk::Enter, -1, false, kmNone, U'\r'), {vk::Enter, kmNone, 0}},
    {"an accented letter", Input(0xFF, -1, false, kmNone, U'\u00FC'), {0xFF, kmNone, 0}},
    {"Delete types DEL", Input(0xFF, -1, false, kmNone, U'\x7F'), {0xFF, kmNone, 0}},
    {"a key to ignore", Input(0, -1, false, kmNone, U'x'), {0, kmNone, 0}},
};

TEST(KeyInput, TranslatesEveryKindOfKey)
{
    for (const TKeyCase& c : Cases) {
        TKeyPress press = TranslateKeyInput(c.input);
        EXPECT_EQ(press.key, c.press.key) << c.what;
        EXPECT_EQ(press.modifiers, c.press.modifiers) << c.what;
        EXPECT_EQ(press.ch, c.press.ch) << c.what;
    }
}

} // namespace
