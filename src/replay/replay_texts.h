// The words a front end shows while it plays a replay: the stand-in for each window the game
// opened and the one-line result. Written once so the window, the terminal and the page agree.
#pragma once

#include <string>

#include "replay/replay_player.h"

// The window's title, as the game shows it when played (the editor by a plain name).
const char* ReplayWindowTitle(TReplayWindow window);

namespace ReplayTexts {
// The stand-in's title and heading for a window the replay opened.
std::string StandInTitle(TReplayWindow window);
std::string StandInHeading(TReplayWindow window);
} // namespace ReplayTexts
