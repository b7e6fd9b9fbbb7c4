// The game's own 8 x 16 bitmap font for ASCII 32..126, kept as text in data/font.txt.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int FontFirstChar = 32;
constexpr int FontLastChar = 126;
constexpr int FontGlyphCount = FontLastChar - FontFirstChar + 1;

struct TFont {
    // rows[c - 32][y]: bit 7 is the leftmost pixel of row y of character c.
    std::array<std::array<std::uint8_t, 16>, FontGlyphCount> rows{};

    // Pixel rows of a character; characters outside 32..126 draw as a blank cell.
    const std::array<std::uint8_t, 16>* Glyph(char c) const
    {
        int code = static_cast<unsigned char>(c);
        if (code < FontFirstChar || code > FontLastChar)
            return nullptr;
        return &rows[code - FontFirstChar];
    }
};

// Parses the text form: for each character a header line "char N" (N its code, decimal),
// then 16 lines of 8 cells, '#' for ink and '.' for paper. Lines starting with ';' and blank
// lines between glyphs are ignored. Every character 32..126 must appear exactly once.
// Throws std::runtime_error naming the line on malformed input.
TFont ParseFont(const std::string& text);

// The font compiled into the program.
const TFont& BuiltinFont();
