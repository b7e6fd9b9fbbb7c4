// The page's files. The game works on them in /vestmoor, a folder in memory; the page keeps
// each one in the browser's IndexedDB as the game replaces or deletes it (never the whole
// folder), and a replacement counts as done only once IndexedDB has committed it. One page of
// the game at a time holds the files.
#pragma once

#include <cstdint>
#include <vector>

#include "persist/file_store.h"

// Takes the files for this page and reads them into the folder; false when they could not be
// read, and the page then writes nothing. When another page of the game holds them, asks the
// player whether to play here and waits. Waits for the page: call it from main's own code.
bool StartStorage();

// The file store's keeper on the page. Keep waits for IndexedDB's commit, so the store's
// replacing write must run where the page may wait (see CMakeLists.txt).
class TWebFileKeeper final : public TFileKeeper {
public:
    bool Keep(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error) override;
    void Forget(const std::string& name) override;
};

// A finished game's replay, kept with the newest of the others in place of the game's
// unfinished one.
void KeepReplay(const std::vector<std::uint8_t>& bytes);
// The replay of the game under way so far (TGameRecording::SoFar), kept under one name until
// the game's own replay replaces it: a page closed in the middle of a game leaves its replay.
void KeepUnfinishedReplay(const std::vector<std::uint8_t>& bytes);
