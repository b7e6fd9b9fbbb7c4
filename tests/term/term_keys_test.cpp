// The terminal's keys as the core reads them (through the core's TranslateKeyInput).
#include <curses.h>
#include <gtest/gtest.h>

#include "term/term_keys.h"

namespace {

// Each case passes a terminal key through KeyInputFromTerm and then TranslateKeyInput. The third
// TTermKey field is true only in the Alt case, which is the case that yields kmAlt.
TEST(TermKeys, NamedForTheCore)
{
    struct TCase {
        const char* what;
        TTermKey key;
        int code;
        std::uint8_t modifiers;
        char ch;
    };
    // Keypad digits map to Numpad codes but keep their character. Letters map to uppercase codes,
    // and capitals add kmShift. Ctrl-L arrives as byte 0x0c and becomes 'L' with kmCtrl and no
    // character. Home maps to vk::None. A non-ASCII character maps to vk::Other with ch 0.
    const TCase cases[] = {
        {"arrow", {KEY_LEFT, 0, false}, vk::Left, 0, 0},
        {"top-row digit", {0, U'7', false}, vk::Digit0 + 7, 0, '7'},
        {"keypad digit", {KeypadKey('7'), 0, false}, vk::Numpad0 + 7, 0, '7'},
        {"keypad plus", {KeypadKey('+'), 0, false}, vk::Add, 0, '+'},
        {"keypad Enter", {KEY_ENTER, 0, false}, vk::Enter, 0, 0},
        {"letter", {0, U'i', false}, 'I', 0, 'i'},
        {"capital", {0, U'P', false}, 'P', kmShift, 'P'},
        {"Alt and a letter", {0, U's', true}, 'S', kmAlt, 0},
        {"Ctrl and a letter", {0, U'\x0c', false}, 'L', kmCtrl, 0},
        {"Escape", {0, U'\x1b', false}, vk::Escape, 0, 0},
        {"Enter", {0, U'\r', false}, vk::Enter, 0, 0},
        {"Space", {0, U' ', false}, vk::Space, 0, ' '},
        {"Backspace", {KEY_BACKSPACE, 0, false}, vk::Back, 0, 0},
        {"F12", {KEY_F(12), 0, false}, vk::F12, 0, 0},
        {"a character", {0, U'>', false}, vk::Other, 0, '>'},
        {"Home is no direction", {KEY_HOME, 0, false}, vk::None, 0, 0},
        {"a character beyond ASCII", {0, U'\u00e9', false}, vk::Other, 0, 0},
    };
    // The case's label is attached to each expectation, so a failure names the key.
    for (const TCase& c : cases) {
        const TKeyPress press = TranslateKeyInput(KeyInputFromTerm(c.key));
        EXPECT_EQ(press.key, c.code) << c.what;
        EXPECT_EQ(press.modifiers, c.modifiers) << c.what;
        EXPECT_EQ(press.ch, c.ch) << c.what;
    }
}

} // namespace
