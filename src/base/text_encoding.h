// The game's strings are Latin-1 bytes (names, the texts of the saved game); windows and
// other front ends speak UTF-8. These convert between the two.
#pragma once

#include <string>
#include <string_view>

// Each byte is the Latin-1 character of that code.
std::string Latin1ToUtf8(std::string_view latin1);
// Each character becomes its Latin-1 byte; a character beyond Latin-1, and each byte of a
// malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToLatin1(std::string_view utf8);
