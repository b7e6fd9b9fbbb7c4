// What the Settings window shows and what its controls do: the gamma and volume bars, the
// music test, the screenshot format and the notebook key layout. The window only shows these
// values and calls these operations.
#pragma once

#include <array>
#include <string>

class TGame;

constexpr int GammaBarMax = 128;
// The volume bar runs from 0 to the engine's loudest volume.
constexpr int VolumeBarMax = 255;
// The screenshot formats, numbered as SettingsTexts::ScreenshotFormats lists them.
constexpr int ScreenshotFormatCount = 4;

// The nine keypad labels, row by row from the top left (north-west, north, north-east,
// west, centre, east, south-west, south, south-east): the top-row digit that moves that way.
std::array<std::string, 9> KeypadLabels(bool interfaceII);

struct TOptionsChoice {
    int gammaBar = 0;
    int volumeBar = 0;
    int screenshotFormat = 0;  // 0 BMP, 1 ASCII, 2 JPEG, 3 ANSI
    bool interfaceII = false;
};

// The Settings window's model: the frontend call that opens the window passes it.

class TOptionsModel {
public:
    explicit TOptionsModel(TGame& game) : m_game(game) {}

    // Bar positions when the window is activated.
    int GammaBarPosition() const;   // 128 - gamma: brighter at the top
    int VolumeBarPosition() const;  // the volume the engine plays at now
    // The stored screenshot format (a stored number outside the formats is brought into
    // 0..ScreenshotFormatCount - 1) and the key layout the window starts from.
    int ScreenshotFormat() const;
    bool InterfaceII() const;

    // The volume bar moved: the player hears the change at once.
    void VolumeMoved(int position);
    // "MusicTest": stores the bar's volume and plays the chosen soundtrack row.
    void MusicTest(int volumePosition, int soundtrackRow);
    // OK: gamma, volume (music on or off with it), screenshot format (brought into the
    // formats) and key layout.
    void Apply(const TOptionsChoice& choice);
    // Cancel: the engine goes back to the stored volume; nothing else changes.
    void Cancel();

private:
    TGame& m_game;
};
