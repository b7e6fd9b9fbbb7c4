// The two message rows at the top of the playing screen and the history of lines that
// scrolled off them.
#pragma once

#include <string>

class TGame;

// Appends a message to the current line, wrapping onto the previous line at a space.
void AddMessage(TGame& game, const std::string& text);
void DrawMessages(TGame& game);
void ClearMessages(TGame& game);
// The front end's message buffer filled afresh from the game's history, after it showed the
// lines of another game (a replay watched in the same window).
void RefillMessageBuffer(TGame& game);
