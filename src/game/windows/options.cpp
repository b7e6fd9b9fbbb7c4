// The Settings window's rules.
#include "game/windows/options.h"

#include <algorithm>

#include "game/commands.h"
#include "game/game.h"
#include "game/soundtrack.h"

// Fills the 3 by 3 grid by asking DirectionFromKey which step each digit key 1..9 gives under the
// chosen layout, then putting the digit at row dy+1, column dx+1. For example, a digit that steps
// dx=1, dy=-1 lands at index 0*3+2 = 2, the north-east cell. A cell that no digit reaches stays
// empty. If two digits reach one cell, the higher digit wins because it is written later.
std::array<std::string, 9> KeypadLabels(bool interfaceII)
{
    // Each top-row digit goes where the key layout sends it.
    std::array<std::string, 9> labels;
    for (int digit = 1; digit <= 9; ++digit) {
        int dx = 0, dy = 0;
        DirectionFromKey(vk::Digit0 + digit, interfaceII, dx, dy);
        labels[(dy + 1) * 3 + (dx + 1)] = std::to_string(digit);
    }
    return labels;
}

// The bar and gamma run opposite ways: gamma 0 puts the bar at 128, and gamma 128 puts it at 0.
// Apply undoes this with the same subtraction.
int TOptionsModel::GammaBarPosition() const { return GammaBarMax - m_game.gamma; }

int TOptionsModel::VolumeBarPosition() const { return m_game.musicEngine.Volume(); }

int TOptionsModel::ScreenshotFormat() const
{
    // A stored 7 shows as 3 and a stored -1 as 0, so the window never gets an index past the four
    // format names.
    return std::clamp(m_game.screenshotFormat, 0, ScreenshotFormatCount - 1);
}

// Any non-zero stored value counts as Interface II. Apply writes back only 0 or 1.
bool TOptionsModel::InterfaceII() const { return m_game.notebookKeys != 0; }

void TOptionsModel::VolumeMoved(int position)
{
    // A window that sets its bar to the volume heard now (as it opens) moves nothing.
    if (std::clamp(position, 0, 255) == m_game.musicEngine.Volume())
        return;
    // The op is recorded only after the no-change test, so an unchanged bar leaves nothing in the
    // replay log.
    TRecordedOp op(m_game.recording.Log(), rt::OptionsVolume, position);
    TGame& game = m_game;
    // Only the engine's volume changes. game.volume keeps its value, which is what lets Cancel put
    // the engine back.
    game.musicEngine.SetVolume(static_cast<std::uint8_t>(std::clamp(position, 0, VolumeBarMax)));
}

void TOptionsModel::MusicTest(int volumePosition, int soundtrackRow)
{
    // The op is recorded before the row check, so an out-of-range row is still logged although
    // nothing plays.
    TRecordedOp op(m_game.recording.Log(), rt::OptionsMusicTest, volumePosition, soundtrackRow);
    TGame& game = m_game;
    if (soundtrackRow < 0 || soundtrackRow >= SoundtrackSize)
        return;
    // Unlike VolumeMoved, this writes the stored volume, so a later Cancel sets the engine to the
    // tested volume.
    game.volume = static_cast<std::uint8_t>(std::clamp(volumePosition, 0, VolumeBarMax));
    game.PlayMusic(Soundtrack[soundtrackRow].fileName, true);
}

void TOptionsModel::Apply(const TOptionsChoice& choice)
{
    TRecordedOp op(m_game.recording.Log(), rt::OptionsApply, choice.gammaBar, choice.volumeBar, choice.screenshotFormat,
                    choice.interfaceII);
    TGame& game = m_game;
    // The bar is clamped into 0..128 and turned back into gamma: a bar at 100 stores 28, and a bar
    // at 200 counts as 128 and stores 0.
    game.gamma = static_cast<std::uint8_t>(GammaBarMax - std::clamp(choice.gammaBar, 0, GammaBarMax));
    game.palette.ApplyGamma(game.gamma);
    game.volume = static_cast<std::uint8_t>(std::clamp(choice.volumeBar, 0, VolumeBarMax));
    // Music starts only when it was off and the new volume is non-zero. It stops whenever the
    // volume is 0. A non-zero volume with music already on leaves the play state alone.
    if (!game.musicOn && game.volume != 0) {
        game.musicOn = 1;
        RunMusicCommand(game, [&] { game.musicEngine.Play(); });
    } else if (game.volume == 0) {
        game.musicOn = 0;
        RunMusicCommand(game, [&] { game.musicEngine.Stop(); });
    }
    game.screenshotFormat = std::clamp(choice.screenshotFormat, 0, ScreenshotFormatCount - 1);
    game.notebookKeys = choice.interfaceII ? 1 : 0;
}

void TOptionsModel::Cancel()
{
    TRecordedOp op(m_game.recording.Log(), rt::OptionsCancel);
    // Restores the engine from game.volume, undoing VolumeMoved's engine-only changes.
    m_game.musicEngine.SetVolume(m_game.volume);
}
