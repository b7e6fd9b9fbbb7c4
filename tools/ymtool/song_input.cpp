// Loading a song for the song tool.
#include "song_input.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "music/engine/ym_engine.h"
#include "music/song_store.h"
#include "read_file.h"

bool LoadSongInput(CYmEngine& engine, const std::string& input, std::string& problem)
{
    const std::string builtin = "builtin:";
    // rfind with position 0 tests for the prefix, so "builtin:INTRO.YM" looks up "INTRO.YM".
    if (input.rfind(builtin, 0) == 0) {
        const std::string name = input.substr(builtin.size());
        if (!LoadStoredSong(engine, name)) {
            problem = "no built-in song of that name (see 'ymtool builtin')";
            return false;
        }
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(input, bytes)) {
        problem = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    // Only '/' separates directories, so "songs/intro.lzh" loads under the name "intro.lzh".
    const std::size_t slash = input.find_last_of('/');
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    if (!engine.LoadSongFromMemory(name, bytes.data(), bytes.size())) {
        problem = "the archive cannot be unpacked";
        return false;
    }
    return true;
}

std::optional<int> ParseVolume(const std::string& text)
{
    // At most three digits, so stoi can neither overflow nor throw. "", "-1" and "+5" are rejected
    // here, and "256" passes this test but fails the range check below.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int volume = std::stoi(text);
    if (volume > 255)
        return std::nullopt;
    return volume;
}
