// The two message rows at the top of the playing screen and the history of lines that
// scrolled off them.
#pragma once

#include <string>

class TGame;

// Appends a message to the current line, wrapping onto the previous line at a space.
void AddMessage(TGame& game, const std::string& text);
void DrawMessages(TGame& game);
void ClearMessages(TGame& game);
