// The song store.
#include "music/song_store.h"

#include "music/engine/ym_engine.h"

TSongStore& TSongStore::Instance()
{
    // Created on the first call and shared by everything that registers or looks up songs
    // afterwards.
    static TSongStore store;
    return store;
}

void TSongStore::Add(const std::string& fileName, std::vector<std::uint8_t> archive)
{
    // A name that is already there has its archive replaced, not duplicated.
    m_songs[fileName] = std::move(archive);
}

const std::vector<std::uint8_t>* TSongStore::Find(const std::string& fileName) const
{
    auto it = m_songs.find(fileName);
    return it == m_songs.end() ? nullptr : &it->second;
}

bool LoadStoredSong(CYmEngine& engine, const std::string& fileName)
{
    const std::vector<std::uint8_t>* archive = TSongStore::Instance().Find(fileName);
    // A song the store lacks reaches the engine as a null archive of size 0, so the engine's load
    // decides the result either way.
    return engine.LoadSong(fileName, archive ? archive->data() : nullptr, archive ? archive->size() : 0);
}
