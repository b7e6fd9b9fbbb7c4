// The game on a character terminal: the size it needs (the character screen and the menu bar's
// row above it) and the line a smaller terminal shows instead, until it is made big enough.
#pragma once

#include <string>

#include "base/text_screen.h"

constexpr int TerminalColumns = ScreenColumns;
constexpr int TerminalRows = ScreenRows + 1;

// "Vestmoor needs a terminal of 80 x 26; this one is 60 x 20."
std::string TerminalTooSmallText(int columns, int rows);
