// What the Settings window shows and what its controls do: the gamma and volume bars, the
// music test, the screenshot format and the notebook key layout. The window only shows these
// values and calls these operations.
#pragma once

#include <array>
#include <string>

class TGame;

constexpr int GammaBarMax = 128;

// The nine keypad labels, row by row from the top left (north-west, north, north-east,
// west, centre, east, south-west, south, south-east): the top-row digit that moves that way.
std::array<std::string, 9> KeypadLabels(bool interfaceII);

// Bar positions when the window is activated.
int GammaBarPosition(const TGame& game);   // 128 - gamma: brighter at the top
int VolumeBarPosition(const TGame& game);  // the volume the engine plays at now

// The volume bar moved: the player hears the change at once.
void OptionsVolumeMoved(TGame& game, int position);
// "MusicTest": stores the bar's volume and plays the chosen soundtrack row.
void OptionsMusicTest(TGame& game, int volumePosition, int soundtrackRow);

struct TOptionsChoice {
    int gammaBar = 0;
    int volumeBar = 0;
    int screenshotFormat = 0;  // 0 BMP, 1 ASCII, 2 JPEG, 3 ANSI
    bool interfaceII = false;
};
// OK: gamma, volume (music on or off with it), screenshot format and key layout.
void ApplyOptions(TGame& game, const TOptionsChoice& choice);
// Cancel: the engine goes back to the stored volume; nothing else changes.
void CancelOptions(TGame& game);
