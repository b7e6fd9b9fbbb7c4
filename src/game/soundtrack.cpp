// The soundtrack table and the music operations of the game.
#include "game/soundtrack.h"

#include <string>

#include "game/game.h"
#include "music/engine/ym_engine.h"
#include "music/song_store.h"

const std::array<TSoundtrackRow, SoundtrackSize> Soundtrack = {{
    {"New Hero", "INTRO.YM"},
    {"Helia Village", "VILLAGE.YM"},
    {"Dungeon Theme", "INGAME1.YM"},
    {"Ruins of Vestmoor", "APOLLO.YM"},
    {"Dancing Hippies", "HIPPIES.YM"},
    {"Tech Forge", "BATTECH.YM"},
    {"1st Touch of Chaos", "1STOUCH.YM"},
    {"Chaos Plane", "CHAOS.YM"},
    {"Surprise! You are dead!", "DEATH.YM"},
    {"Happy Munchkin", "JUMP.YM"},
    {"rATHER sTRANGE", "TRAFOFD.YM"},
    {"Resurrection", "RESUR.YM"},
    {"xpeH kTo goroHuT (*)", "TATOO.YM"},
}};

void RunMusicCommand(TGame& game, const std::function<void()>& command)
{
    try {
        command();
    } catch (const CYmEngineError& error) {
        // Without a working sound device the game goes on silently; telling the player once
        // is enough, not again at every level change.
        if (!game.musicErrorReported) {
            game.musicErrorReported = true;
            game.frontend.ReportError(error.what());
        }
    }
}

void FadeMusicIn(CYmEngine& engine, std::uint8_t target)
{
    while (engine.Volume() < target)
        engine.SetVolume(static_cast<std::uint8_t>(engine.Volume() + 1));
}

void FadeMusicOut(CYmEngine& engine)
{
    while (engine.Volume() > 0)
        engine.SetVolume(static_cast<std::uint8_t>(engine.Volume() - 1));
}

void PlayMusic(TGame& game, std::string_view fileName, bool loop)
{
    CYmEngine& engine = game.musicEngine;
    const std::string name(fileName);
    RunMusicCommand(game, [&] {
        // Screens ask for their song at every repaint: a song that is already loaded is
        // neither decompressed again nor, after the device failed, offered to it again.
        const bool loaded = engine.Loaded() && engine.GetSongFileName() == name;
        if (engine.Playing()) {
            if (loaded)
                return;
            FadeMusicOut(engine);
            engine.Stop();
        }
        if (!loaded)
            LoadStoredSong(engine, name);
        engine.SetLoop(loop);
        if (game.musicOn) {
            FadeMusicIn(engine, game.volume);
            if (!loaded || !game.musicErrorReported)
                engine.Play();
        }
    });
}

std::string_view LevelSongName(int level)
{
    switch (level) {
    case 0: return "VILLAGE.YM";
    case 7: return "APOLLO.YM";
    case 12: return "HIPPIES.YM";
    case 17: return "BATTECH.YM";
    case 21: return "1STOUCH.YM";
    case 24: return "CHAOS.YM";
    default: return "INGAME1.YM";
    }
}

void PlayLevelMusic(TGame& game)
{
    PlayMusic(game, LevelSongName(game.world.dungeon.CurrentLevel), true);
}
