// The Settings window's rules.
#include "game/options.h"

#include <algorithm>

#include "game/commands.h"
#include "game/game.h"
#include "music/soundtrack.h"

std::array<std::string, 9> KeypadLabels(bool interfaceII)
{
    // Each top-row digit goes where the key layout sends it.
    std::array<std::string, 9> labels;
    // Each digit key goes through DirectionFromKey, and its label lands at grid index (dy + 1) * 3
    // + (dx + 1). For example, dx 1 and dy -1 give index 2, the top right. The result of
    // DirectionFromKey is ignored, and dx and dy start at 0, so a digit that gives no direction
    // lands in the centre, index 4.
    for (int digit = 1; digit <= 9; ++digit) {
        int dx = 0, dy = 0;
        DirectionFromKey(vk::Digit0 + digit, interfaceII, dx, dy);
        labels[(dy + 1) * 3 + (dx + 1)] = std::to_string(digit);
    }
    return labels;
}

// The bar is inverted: gamma 0 puts the bar at 128, and gamma 128 puts it at 0.
int GammaBarPosition(const TGame& game) { return GammaBarMax - game.gamma; }

int VolumeBarPosition(const TGame& game) { return game.musicEngine.Volume(); }

void OptionsVolumeMoved(TGame& game, int position)
{
    // Only the engine's volume changes. game.volume keeps the stored value, so Cancel can return
    // to it.
    game.musicEngine.SetVolume(static_cast<std::uint8_t>(std::clamp(position, 0, 255)));
}

void OptionsMusicTest(TGame& game, int volumePosition, int soundtrackRow)
{
    // When the row is out of range, the volume is not stored either.
    if (soundtrackRow < 0 || soundtrackRow >= SoundtrackSize)
        return;
    // The tested volume becomes the stored one, so a later Cancel goes back to this volume, not to
    // the one the window opened with.
    game.volume = static_cast<std::uint8_t>(std::clamp(volumePosition, 0, 255));
    PlayMusic(game, Soundtrack[soundtrackRow].fileName, true);
}

void ApplyOptions(TGame& game, const TOptionsChoice& choice)
{
    // The bar is clamped to 0..GammaBarMax and inverted. For example, bar 100 gives gamma 28.
    game.gamma = static_cast<std::uint8_t>(GammaBarMax - std::clamp(choice.gammaBar, 0, GammaBarMax));
    game.palette.ApplyGamma(game.gamma);
    game.volume = static_cast<std::uint8_t>(std::clamp(choice.volumeBar, 0, 255));
    // Music that was off starts when the volume is nonzero, and a volume of 0 always stops it. A
    // nonzero volume while music is already on sends no command.
    if (!game.musicOn && game.volume != 0) {
        game.musicOn = 1;
        RunMusicCommand(game, [&] { game.musicEngine.Play(); });
    } else if (game.volume == 0) {
        game.musicOn = 0;
        RunMusicCommand(game, [&] { game.musicEngine.Stop(); });
    }
    game.screenshotFormat = choice.screenshotFormat;
    game.notebookKeys = choice.interfaceII ? 1 : 0;
}

// Undoes volume-bar moves that OptionsVolumeMoved made without storing.
void CancelOptions(TGame& game) { game.musicEngine.SetVolume(game.volume); }
