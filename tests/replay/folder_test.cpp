// The replay folder: files named by date and time, the newest fifty kept, and a folder that
// cannot be written costs the game nothing but a line on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "replay/replay_folder.h"

namespace fs = std::filesystem;

namespace {

// Makes an empty directory under the temporary path, named with the prefix and this process id,
// and first removes anything left there by an earlier run.
fs::path FreshDirectory(const char* name)
{
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(ReplayFolder, NamesFollowTheLocalDateAndTime)
{
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 3;
    when.tm_hour = 7;
    when.tm_min = 5;
    when.tm_sec = 9;
    // A tm_isdst of -1 lets mktime decide on daylight saving itself, so the local fields come back
    // unchanged; tm_mon 11 is December because months count from zero.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    EXPECT_EQ(ReplayFileName(t), "2026-12-03_07-05-09.vmr");
    EXPECT_EQ(ReplayFileName(t, 2), "2026-12-03_07-05-09_2.vmr");
}

TEST(ReplayFolder, WritesBesideTheSavedGameAndKeepsTheNewestFifty)
{
    const fs::path dir = FreshDirectory("vestmoor-replays-");
    const fs::path folder = dir / ReplayFolderName;
    fs::create_directories(folder);
    // Older replays, and a file of another kind that is never touched.
    for (int i = 0; i < 60; ++i) {
        const fs::path old = folder / ("old-" + std::to_string(100 + i) + ".vmr");
        std::ofstream(old) << "x";
        // The old files get times one hour apart, so old-100 is the oldest (1000 hours ago). The
        // 60 old files plus 2 new ones make 62, and keeping 50 removes the 12 oldest, old-100
        // among them.
        fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1000 - i));
    }
    std::ofstream(folder / "notes.txt") << "mine";
    {
        TReplayFolder replays(dir.string());
        replays.Save({1, 2, 3});
        replays.Save({4, 5});  // the same second: a second name
        replays.Flush();
    }
    int count = 0, newest = 0;
    bool oldestGone = true;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".vmr")
            continue;
        ++count;
        // Each kept .vmr file without the "old-" prefix is one of the two replays saved above.
        if (entry.path().filename().string().rfind("old-", 0) != 0)
            ++newest;
        if (entry.path().filename() == "old-100.vmr")
            oldestGone = false;
    }
    EXPECT_EQ(count, 50);
    EXPECT_EQ(newest, 2);
    EXPECT_TRUE(oldestGone);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    fs::remove_all(dir);
}

TEST(ReplayFolder, AReplayThatCannotBeWrittenIsDroppedWithOneLine)
{
    const fs::path dir = FreshDirectory("vestmoor-replays-blocked-");
    // A regular file in the place of the replay folder makes creating the folder fail.
    std::ofstream(dir / ReplayFolderName) << "a file where the folder would be";
    testing::internal::CaptureStderr();
    {
        TReplayFolder replays(dir.string());
        replays.Save({1, 2, 3});
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // Exactly one newline means the failure is reported on a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the replay was dropped"), std::string::npos) << said;
    fs::remove_all(dir);
}
