// The game's texts are Latin-1 bytes (names, the saved game's texts); every window shows them
// and hands typed text back through these two, so a name reads the same everywhere.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// A text of the game as the characters it stands for.
QString FromGameText(std::string_view text);
// Typed text as the game stores it; a character beyond Latin-1 becomes '?'.
std::string ToGameText(const QString& text);
