// The signals that end the program as a quit does: SIGTERM (a shutdown, `kill`) and SIGHUP (the
// terminal closed, a logout). Their handler only notes the signal in a pipe; a front end watches
// the pipe's read end in its own event loop and ends the game there as its Exit does, so the
// game's replay and the settings are written and nothing runs inside the handler.
#pragma once

// Installs the handlers once and returns the read end of the pipe (readable once a signal has
// come); -1 where there are no such signals or the pipe cannot be made.
int WatchQuitSignals();

// The signal that came (SIGTERM or SIGHUP), taken from the pipe; 0 when none came.
int TakeQuitSignal();
