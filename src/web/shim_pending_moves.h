// TODO: delete once src/game/key_input.h and src/base/text_encoding.h reach this branch; the
// web front end then includes those instead. Same names and meaning as there.
#pragma once

#include <cstdint>
#include <string>

#include "game/menu.h"

// topRowDigit stays -1 when the key is no top-row digit, and character stays 0 when the key gives
// no character.
struct TKeyInput {
    int key = 0;
    int topRowDigit = -1;
    bool keypad = false;
    std::uint8_t modifiers = 0;
    char32_t character = 0;
};

struct TKeyPress {
    int key = 0;
    std::uint8_t modifiers = 0;
    char ch = 0;
};

// A top-row digit becomes vk::Digit0 plus the digit unless it came from the keypad, so 5 above the
// letters gives vk::Digit0 + 5 while keypad 5 keeps its own key; ch is set only for printable
// ASCII 32 to 126 with neither Alt nor Ctrl held.
inline TKeyPress TranslateKeyInput(const TKeyInput& input)
{
    TKeyPress press;
    press.modifiers = input.modifiers;
    if (input.topRowDigit >= 0 && input.topRowDigit <= 9 && !input.keypad)
        press.key = vk::Digit0 + input.topRowDigit;
    else
        press.key = input.key;
    if (!(press.modifiers & (kmAlt | kmCtrl)) && input.character >= 32 && input.character <= 126)
        press.ch = static_cast<char>(input.character);
    return press;
}

// Each byte of 0x80 or above becomes two bytes: 0xE9 gives 0xC3 0xA9.
inline std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The lead byte gives the length and its payload bits: 0xC3 0xA9 gives 0x03, then (0x03 << 6) |
// 0x29 = 0xE9; any code above 0xFF, such as one from a three-byte sequence, becomes '?', and a
// sequence cut short at the end uses only the bytes that are there.
inline std::string Utf8ToLatin1(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        char32_t code = c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}
