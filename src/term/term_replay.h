// A recorded game played back in the terminal: the game's screen as it was played, a stand-in
// dialog listing what was done in each window the game opened, and the pace: N inputs a
// second, Space pauses, "." plays one step, Escape ends.
#pragma once

#include <csignal>
#include <string>

struct TReplay;
class TTerminal;

// Plays `replay` to its end (or until Escape or a signal). `result` gets the line to print
// once the terminal is given back. Returns the exit status: 1 when the replay did not end as
// recorded.
int PlayReplay(TTerminal& terminal, const volatile std::sig_atomic_t& ending, const TReplay& replay, double speed,
               std::string& result);
