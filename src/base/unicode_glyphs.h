// The game's characters as Unicode, for screens that draw text rather than the game's own font
// (a character terminal): each character code the font draws becomes the Unicode character that
// looks most like its glyph, and every code the font leaves blank becomes a space, so a terminal
// shows what the window shows.
#pragma once

#include <string>

#include "base/text_screen.h"

// The look-alike of one character code (a space for the codes the font does not draw).
char32_t UnicodeGlyph(char ch);

// The same for the plainest terminals: printable ASCII only.
char AsciiGlyph(char ch);

// One cell's character as UTF-8.
std::string UnicodeGlyphUtf8(char ch);

// What a cell shows: its look-alike, or a space where the cell paints black all over (ink of
// colour 0, or of an index past the palette).
char32_t UnicodeCellGlyph(const TCell& cell);

// A row of the screen as the terminal shows it, in UTF-8 (tests compare it with the terminal).
std::string UnicodeRowText(const TTextScreen& screen, int row);
