// The soundtrack as the game uses it: which song plays when, music on and off, fades, a
// missing sound device, and the Settings window's rules for volume and music.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/windows/options.h"
#include "music/compiler/lh5_packer.h"
#include "music/song_store.h"
#include "game/soundtrack.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "ym_builder.h"

namespace {

// A device whose Open always fails, so the test can check that its error text reaches the frontend
// exactly once.
class TBrokenWaveOut : public TOfflineWaveOut {
public:
    bool Open(const TWaveFormat&, TWaveDone) override { return false; }
    std::string ErrorText() const override { return "No audio hardware."; }
};

class Soundtrack : public testing::Test {
protected:
    // Declared before game, so it is destroyed after the game that plays through it.
    TOfflineWaveOut device;
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};

    void SetUp() override
    {
        // Every song of the game, each a few frames long, as LH5 archives in the store.
        for (const TSoundtrackRow& row : ::Soundtrack) {
            TYmFileSpec spec;
            // Each song plays voice A at a fixed level from 1 to 15, chosen by the length of its
            // file name. For example, "INTRO.YM" has 8 characters and gets level 9.
            spec.frames = ConstantFrames(30, 1 + int(row.fileName.size()) % 15);
            spec.title = std::string(row.title);
            std::vector<std::uint8_t> song = MakeYm56(spec);
            // The store is shared by every test, so TearDown has to clear it again.
            TSongStore::Instance().Add(std::string(row.fileName),
                                       Lh5PackArchive(song.data(), song.size(),
                                                      std::string(row.fileName)));
        }
        game.musicEngine.SetDeviceFactory(BorrowWaveOut(device));
        game.volume = 128;
        game.gamma = 64;
    }
    void TearDown() override
    {
        // The song is stopped before the store it was loaded from is cleared.
        game.musicEngine.Stop();
        TSongStore::Instance().Clear();
    }
    std::string Playing() const
    {
        // Gives an empty name when nothing plays, so a song that is loaded but stopped does not
        // count as playing.
        return game.musicEngine.Playing() ? game.musicEngine.GetSongFileName() : "";
    }
};

TEST_F(Soundtrack, TitleAndDeathScreensPlayTheirSongsOnceEach)
{
    // The title screen starts INTRO.YM at the game's volume.
    game.ResetToTitle();
    EXPECT_EQ(Playing(), "INTRO.YM");
    EXPECT_EQ(game.musicEngine.Volume(), 128);
    EXPECT_EQ(game.musicEngine.Song().title, "New Hero");
    game.Paint();
    game.Paint();
    // opens counts device openings, so repaints that left the song alone leave it at 1.
    EXPECT_EQ(device.opens, 1);  // repaints keep the song going

    game.DrawDeathScreen();
    EXPECT_EQ(Playing(), "DEATH.YM");
    game.Paint();
    // The death song opens the device a second time, and the repaint after it opens nothing more.
    EXPECT_EQ(device.opens, 2);
    EXPECT_TRUE(frontend.errors.empty());
}

TEST_F(Soundtrack, EachLevelHasItsSong)
{
    const std::pair<int, const char*> songs[] = {
        {0, "VILLAGE.YM"}, {7, "APOLLO.YM"},    {8, "INGAME1.YM"}, {12, "HIPPIES.YM"},
        {17, "BATTECH.YM"}, {21, "1STOUCH.YM"}, {24, "CHAOS.YM"},  {99, "INGAME1.YM"}};
    // Level 8 and level 99 both give INGAME1.YM.
    for (auto [level, song] : songs)
        EXPECT_EQ(LevelSongName(level), song) << level;

    game.ResetToTitle();
    game.musicOn = 1;
    game.world.dungeon.CurrentLevel = 8;
    PlayLevelMusic(game);
    EXPECT_EQ(Playing(), "INGAME1.YM");
    // Level 9 asks for the same song, so the number of device openings must not change.
    const int opens = device.opens;
    game.world.dungeon.CurrentLevel = 9;
    PlayLevelMusic(game);  // the dungeon theme runs on
    EXPECT_EQ(device.opens, opens);
    game.world.dungeon.CurrentLevel = 7;
    // Resuming plays the song of the current level, here APOLLO.YM for level 7.
    game.ResumeGame();
    EXPECT_EQ(Playing(), "APOLLO.YM");
}

TEST_F(Soundtrack, TheSongThatPlaysIsKeptWhateverItsLoopFlag)
{
    game.ResetToTitle();
    // Plays one buffer, so the frame count can show whether the song was restarted.
    device.PlayNext();
    const std::int32_t played = game.musicEngine.FramesPlayed();
    // Asking again for the song already playing, even with a different loop flag, neither resets
    // the device nor restarts the song.
    PlayMusic(game, "INTRO.YM", false);
    EXPECT_EQ(Playing(), "INTRO.YM");
    EXPECT_EQ(device.resets, 0);
    EXPECT_EQ(game.musicEngine.FramesPlayed(), played);
}

TEST_F(Soundtrack, ASongChangeFadesOutAndEndsAtTheGamesVolume)
{
    game.ResetToTitle();
    // The volume changes after the title song has started. The switch to VILLAGE.YM ends at the
    // new volume 200, with one device reset.
    game.volume = 200;
    PlayMusic(game, "VILLAGE.YM", true);
    EXPECT_EQ(Playing(), "VILLAGE.YM");
    EXPECT_EQ(game.musicEngine.Volume(), 200);
    EXPECT_EQ(device.resets, 1);
}

TEST_F(Soundtrack, WithMusicOffASongIsLoadedButSilent)
{
    // Volume 0 at the title turns music off, as the next check shows.
    game.volume = 0;
    game.ResetToTitle();
    EXPECT_EQ(game.musicOn, 0);
    // With music off, PlayMusic must leave this volume and the closed device alone and only record
    // the song.
    game.musicEngine.SetVolume(77);
    PlayMusic(game, "VILLAGE.YM", true);
    EXPECT_FALSE(game.musicEngine.Playing());
    EXPECT_EQ(game.musicEngine.GetSongFileName(), "VILLAGE.YM");
    EXPECT_EQ(game.musicEngine.Volume(), 77);
    EXPECT_EQ(device.opens, 0);
}

TEST_F(Soundtrack, AMissingSongIsSilent)
{
    // With an empty store the title screen finds no song. It plays nothing and reports no error.
    TSongStore::Instance().Clear();
    game.ResetToTitle();
    EXPECT_FALSE(game.musicEngine.Playing());
    EXPECT_TRUE(frontend.errors.empty());
}

TEST_F(Soundtrack, ABrokenDeviceIsReportedOnceAndTheGameGoesOnSilently)
{
    TBrokenWaveOut broken;
    game.musicEngine.SetDeviceFactory(BorrowWaveOut(broken));
    game.ResetToTitle();
    game.Paint();
    game.world.dungeon.CurrentLevel = 0;
    PlayLevelMusic(game);
    game.world.dungeon.CurrentLevel = 7;
    PlayLevelMusic(game);
    ASSERT_EQ(frontend.errors.size(), 1u);
    // The report is "[WaveOutOpen]", CR LF, then the device's own error text. The failed openings
    // after the first add no further reports.
    EXPECT_EQ(frontend.errors[0], "[WaveOutOpen]\r\nNo audio hardware.");
    EXPECT_FALSE(game.musicEngine.Playing());
    // The song for level 7 is still recorded as current even though nothing plays.
    EXPECT_EQ(game.musicEngine.GetSongFileName(), "APOLLO.YM");
}

TEST(Options, KeypadLabelsFollowTheLayout)
{
    using L = std::array<std::string, 9>;
    EXPECT_EQ(KeypadLabels(false), (L{"7", "8", "9", "4", "5", "6", "1", "2", "3"}));
    EXPECT_EQ(KeypadLabels(true), (L{"1", "9", "2", "6", "5", "7", "3", "8", "4"}));
}

TEST_F(Soundtrack, SettingsOkAndCancelApplyTheirValues)
{
    game.ResetToTitle();
    // With gamma 64 the gamma bar sits at 128 − 64 = 64. The volume bar shows the volume itself.
    EXPECT_EQ(TOptionsModel(game).GammaBarPosition(), 64);
    EXPECT_EQ(TOptionsModel(game).VolumeBarPosition(), 128);

    // Each TOptionsModel here is a temporary. Moving the bar sets only the engine's volume. Cancel
    // puts the engine back to the game's 128, which the move never changed.
    TOptionsModel(game).VolumeMoved(30);
    EXPECT_EQ(game.musicEngine.Volume(), 30);
    TOptionsModel(game).Cancel();
    EXPECT_EQ(game.musicEngine.Volume(), 128);
    EXPECT_EQ(game.volume, 128);

    // Gamma bar 0 gives gamma 128. Volume 0 also turns music off and stops it.
    TOptionsModel(game).Apply({.gammaBar = 0, .volumeBar = 0, .screenshotFormat = 2, .interfaceII = true});
    EXPECT_EQ(game.gamma, 128);
    // The palette is rebuilt from the new gamma.
    EXPECT_EQ(game.palette[15], [] { TPalette p; p.ApplyGamma(128); return p[15]; }());
    EXPECT_EQ(game.volume, 0);
    EXPECT_EQ(game.musicOn, 0);
    EXPECT_FALSE(game.musicEngine.Playing());
    EXPECT_EQ(game.screenshotFormat, 2);
    EXPECT_EQ(game.notebookKeys, 1);

    TOptionsModel(game).VolumeMoved(90);
    // Gamma bar 128 gives gamma 0. A non-zero volume turns music back on, and the song that was
    // loaded plays again.
    TOptionsModel(game).Apply({.gammaBar = 128, .volumeBar = 90, .screenshotFormat = 0, .interfaceII = false});
    EXPECT_EQ(game.gamma, 0);
    EXPECT_EQ(game.musicOn, 1);
    EXPECT_EQ(Playing(), "INTRO.YM");  // the loaded song starts again
    EXPECT_EQ(game.musicEngine.Volume(), 90);
    EXPECT_EQ(game.notebookKeys, 0);
}

TEST_F(Soundtrack, MusicTestStoresTheVolumeAndPlaysTheChosenRow)
{
    game.ResetToTitle();
    TOptionsModel(game).VolumeMoved(60);
    // Row 12 of the soundtrack plays TATOO.YM. The test also writes volume 60 into the game, so a
    // later Cancel restores 60 rather than 128.
    TOptionsModel(game).MusicTest(60, 12);
    EXPECT_EQ(Playing(), "TATOO.YM");
    EXPECT_EQ(game.volume, 60);
    TOptionsModel(game).Cancel();  // keeps what the music test stored
    EXPECT_EQ(game.musicEngine.Volume(), 60);
}

} // namespace
