// The soundtrack: the thirteen songs, the song of each dungeon level and the one operation
// every screen uses to change the music. The game plays one song at a time; asking for the
// song that already plays changes nothing, so repaints and moves between ordinary levels
// never restart it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class CYmEngine;
class TGame;

struct TSoundtrackRow {
    std::string_view title;     // shown in the Settings window
    std::string_view fileName;  // the song in the song store
};

constexpr int SoundtrackSize = 13;
extern const std::array<TSoundtrackRow, SoundtrackSize> Soundtrack;

// Plays the named song unless it is the one playing. With music off the song is only loaded
// (a later switch-on starts it). Device failures are shown once per game through the
// frontend's error handler; after that the game stays silent without asking again.
void PlayMusic(TGame& game, std::string_view fileName, bool loop);
// The song of the current dungeon level.
void PlayLevelMusic(TGame& game);
// The song of a level: the village and the special levels have their own.
std::string_view LevelSongName(int level);

// Volume steps of one, rebuilding the tables at each: up until the volume is at least
// `target`, or down to 0.
void FadeMusicIn(CYmEngine& engine, std::uint8_t target);
void FadeMusicOut(CYmEngine& engine);

// Runs an engine operation (Play, Stop); a device failure goes to the error handler the
// first time and is swallowed afterwards.
void RunMusicCommand(TGame& game, const std::function<void()>& command);
