// Watching a recorded game on the page (File > Watch replay..., or ?replay=URL): the core's
// replay player plays it in a game of its own, shown in the page's canvas, at `speed` inputs
// a second with the desktop's keys (Space pauses, "." plays one step, Escape ends); at the end
// a box says whether it ended as recorded, and the page's own game comes back as it was.
#pragma once

#include <cstdint>
#include <vector>

class TGame;
class TWebFrontend;

void WatchReplay(TGame& game, TWebFrontend& frontend, std::vector<std::uint8_t> bytes, int speed);
