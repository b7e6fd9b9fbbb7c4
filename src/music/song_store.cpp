// The song store.
#include "music/song_store.h"

TSongStore& TSongStore::Instance()
{
    static TSongStore store;
    return store;
}

void TSongStore::Add(const std::string& fileName, std::vector<std::uint8_t> archive)
{
    m_songs[fileName] = std::move(archive);
}

const std::vector<std::uint8_t>* TSongStore::Find(const std::string& fileName) const
{
    auto it = m_songs.find(fileName);
    return it == m_songs.end() ? nullptr : &it->second;
}
