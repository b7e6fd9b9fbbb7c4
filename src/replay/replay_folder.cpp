// The replay folder.
#include "replay/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "base/replay_format.h"
#include "persist/file_store.h"

namespace fs = std::filesystem;

std::string ReplayFileName(std::time_t when, int repeat)
{
    // localtime_r fills the caller's own struct, so the worker thread shares no static buffer.
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    std::string name = text;
    // A repeat of 0 or 1 adds nothing; a repeat of 3 appends "_3" before the extension.
    if (repeat > 1)
        name += "_" + std::to_string(repeat);
    return name + ReplayFileExtension;
}

void PruneReplays(const std::string& folder, std::size_t keep)
{
    struct TEntry {
        fs::file_time_type written;
        fs::path path;
    };
    std::vector<TEntry> entries;
    std::error_code error;
    // Any error while listing stops the scan, and pruning goes on with what was gathered so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ReplayFileExtension || !it->is_regular_file(error))
            continue;
        entries.push_back({it->last_write_time(error), it->path()});
    }
    if (entries.size() <= keep)
        return;
    // Oldest first, with ties broken by path so the order is fixed.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    // Removes the entries.size() - keep oldest files; with 12 files and keep 10, indices 0 and 1
    // go. Failed removals are ignored.
    for (std::size_t i = 0; i + keep < entries.size(); ++i)
        fs::remove(entries[i].path, error);
}

TReplayFolder::TReplayFolder(std::string directory) : m_directory(std::move(directory)) {}

// The worker returns only once the queue is empty, so saves already queued are still written
// before the destructor finishes.
TReplayFolder::~TReplayFolder()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

std::string TReplayFolder::Path() const
{
    return TFileStore(m_directory).PathOf(ReplayFolderName);
}

void TReplayFolder::Save(std::vector<std::uint8_t> bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(bytes));
        // The worker thread starts on the first save and then serves every later one.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { Work(); });
    }
    m_wake.notify_all();
}

void TReplayFolder::Flush()
{
    std::unique_lock lock(m_mutex);
    // m_busy covers an item already popped but still being written, so an empty queue alone does
    // not end the wait.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void TReplayFolder::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return;  // stopping, nothing left
        std::vector<std::uint8_t> bytes = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        // The lock is released during the disk write so Save can queue more without waiting.
        lock.unlock();
        std::string error;
        if (!WriteOne(bytes, error))
            std::cerr << "vestmoor: the replay was dropped: " << error << std::endl;
        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

bool TReplayFolder::WriteOne(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const std::string folder = Path();
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        error = folder + ": " + code.message();
        return false;
    }
    TFileStore store(folder);
    const std::time_t now = std::time(nullptr);
    std::string name = ReplayFileName(now);
    // Saves within the same second get _2, _3 and so on; past 999 the last name tried is used.
    for (int repeat = 2; fs::exists(store.PathOf(name), code) && repeat < 1000; ++repeat)
        name = ReplayFileName(now, repeat);
    if (!store.ReplaceWhole(name, bytes, error))
        return false;
    // Each successful write trims the folder to the ReplaysKept newest files by write time.
    PruneReplays(folder, ReplaysKept);
    return true;
}
