// The terminal's size rule and its text.
#include "game/text_terminal.h"

std::string TerminalTooSmallText(int columns, int rows)
{
    return "Vestmoor needs a terminal of " + std::to_string(TerminalColumns) + " x " +
           std::to_string(TerminalRows) + "; this one is " + std::to_string(columns) + " x " +
           std::to_string(rows) + ".";
}
