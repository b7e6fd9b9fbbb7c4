// The song store: song file names ("VILLAGE.YM") mapped to the LHA archive bytes that hold
// them. The program registers its built-in soundtrack at start-up; tests register their own.
// The music engine never looks here itself: the game finds a song's archive and hands it over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CYmEngine;

class TSongStore {
public:
    static TSongStore& Instance();

    void Add(const std::string& fileName, std::vector<std::uint8_t> archive);
    // The archive of a song, or nullptr when the store has none under that name.
    const std::vector<std::uint8_t>* Find(const std::string& fileName) const;
    const std::map<std::string, std::vector<std::uint8_t>>& All() const { return m_songs; }
    void Clear() { m_songs.clear(); }

private:
    std::map<std::string, std::vector<std::uint8_t>> m_songs;
};

// Fills the store with the songs compiled into the program (defined by the songs library).
void RegisterBuiltinSongs();

// Loads the stored song of that name into the engine (CYmEngine::LoadSong); false when the
// store has no such song or its archive cannot be unpacked.
bool LoadStoredSong(CYmEngine& engine, const std::string& fileName);
