// The autoplayer's replays: every game it plays is recorded in memory; a failure writes the game
// so far to a replay file, and --check-replays plays each finished game back at once and wants
// the same end digests. `autoplay --replay FILE` plays a file headless as fast as it can.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGame;

struct TReplayTotals {
    long replays = 0;           // finished recordings
    long checked = 0;           // of them played back with matching digests
    std::uint64_t inputs = 0;   // recorded inputs in all of them
    std::uint64_t bytes = 0;    // their size
    std::uint64_t fileBytes = 0;  // of that, the header and the file contents they carry
};

// Records the games of one TGame into memory.
class TAutoplayRecorder {
public:
    void Attach(TGame& game);
    // Ends the game under way (its end record holds the digests of now) and returns every replay
    // finished since the last call.
    std::vector<std::vector<std::uint8_t>> Finish(TGame& game);

private:
    std::vector<std::vector<std::uint8_t>> m_finished;
};

// Plays the replay back in memory; false with the reason when it does not end as recorded.
bool CheckReplay(const std::vector<std::uint8_t>& bytes, std::string& why, std::uint64_t* actions = nullptr);
// Adds one replay to the size figures.
void CountReplay(const std::vector<std::uint8_t>& bytes, TReplayTotals& totals);

// The line of the replay figures after a campaign; nothing when no game was recorded.
void PrintReplayTotals(const TReplayTotals& totals);

// Writes a replay file; false (and a line on stderr) when it cannot be written.
bool WriteReplayFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// `autoplay --replay FILE`: plays the file, checking the game's promises after every input and
// the digests at the end. The exit status: 0 when it ends as recorded, 1 otherwise.
int PlayReplayFile(const std::string& path, bool quiet);
