// Where the recorded games go: the folder `replays/` beside the saved game, one file per game
// named by the date and time it ended, the newest fifty kept. Writing runs on a thread of its
// own so it never holds up play; a replay that cannot be written is dropped with one line on
// standard error.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

inline constexpr const char* ReplayFolderName = "replays";
inline constexpr std::size_t ReplaysKept = 50;

// "2026-12-13_07-30-05.vmr" for a local time; a second replay of the same second gets "_2" etc.
std::string ReplayFileName(std::time_t when, int repeat = 1);

// Removes the oldest replay files of the folder (by time written, then name) beyond `keep`.
void PruneReplays(const std::string& folder, std::size_t keep);

class TReplayFolder {
public:
    // `directory` is the directory of the game's files; empty means the working directory.
    explicit TReplayFolder(std::string directory);
    // Waits for the writes under way.
    ~TReplayFolder();
    TReplayFolder(const TReplayFolder&) = delete;
    TReplayFolder& operator=(const TReplayFolder&) = delete;

    // Queues a finished replay for writing.
    void Save(std::vector<std::uint8_t> bytes);
    // Waits until every queued replay is written or dropped.
    void Flush();
    // The folder's path.
    std::string Path() const;

private:
    void Work();
    bool WriteOne(const std::vector<std::uint8_t>& bytes, std::string& error);

    std::string m_directory;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<std::vector<std::uint8_t>> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};
