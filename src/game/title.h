// The title picture: 25 lines of characters and an 80 x 25 colour map, kept as text in
// data/title.txt and compiled into the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/text_screen.h"

struct TTitlePicture {
    std::array<std::string, ScreenRows> lines;  // each up to 83 characters
    std::array<std::array<std::uint8_t, ScreenColumns>, ScreenRows> colours{};
};

// Parses the text form: 25 picture lines each ended by '|', then 25 rows of 80 colour digits
// ('0'-'9', then 'a'-'g' for 10-16). Lines starting with ';' are comments. Throws
// std::runtime_error naming the line on malformed input.
TTitlePicture ParseTitlePicture(const std::string& text);

// The picture compiled into the program.
const TTitlePicture& BuiltinTitlePicture();
