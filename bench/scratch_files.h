// A directory of a benchmark's own for the files its games write (a death's high-score table, a
// screenshot), removed at the end, so no benchmark writes where it was started — the source
// tree included.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "persist/file_store.h"

struct TScratchFiles {
    std::filesystem::path dir;

    TScratchFiles()
    {
        static std::atomic<int> made{0};
        dir = std::filesystem::temp_directory_path() /
              ("vestmoor-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::create_directories(dir);
    }
    ~TScratchFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TScratchFiles(const TScratchFiles&) = delete;
    TScratchFiles& operator=(const TScratchFiles&) = delete;

    TFileStore Store() const { return TFileStore(dir.string()); }
};
