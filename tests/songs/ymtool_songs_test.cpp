// The song tool's compose and builtin commands, run as the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "music/compiler/song_compiler.h"
#include "music/song_store.h"
#include "music/ym/ym_writer.h"

namespace {

struct TRun {
    int status;
    std::string out;  // stdout and stderr together
};

TRun Ymtool(const std::string& args)
{
    TRun run{-1, ""};
    std::FILE* pipe = ::popen((std::string(YMTOOL_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> chunk;
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe))
        run.out += chunk.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class YmtoolSongs : public testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vestmoor_songs_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
};

TEST_F(YmtoolSongs, ComposeWritesTheCompiledSong)
{
    const std::string text = "format YM5\ninstrument i\npattern p\n  A: @i o4 a1\norder p\n";
    const auto source = WriteText("tune.song", text);
    const TRun run = Ymtool("compose '" + source.string() + "' '" + (dir / "tune.ym").string() + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ReadBytes(dir / "tune.ym"), WriteYmFile(CompileSongText(text, "tune.song")));
}

TEST_F(YmtoolSongs, ComposeNamesFileLineAndColumnOfAMistake)
{
    const auto source = WriteText("bad.song", "instrument i\npattern p\n  A: @i c4 q9\norder p\n");
    const TRun run = Ymtool("compose '" + source.string() + "' '" + (dir / "bad.ym").string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, source.string() + ":3:12: gate must be 1..8\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.ym"));
    EXPECT_EQ(Ymtool("compose only-one-argument").status, 2);
}

TEST_F(YmtoolSongs, BuiltinWritesTheArchivesTheGameHolds)
{
    RegisterBuiltinSongs();
    const TRun run = Ymtool("builtin '" + (dir / "out").string() + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto& songs = TSongStore::Instance().All();
    ASSERT_FALSE(songs.empty());
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "out")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, songs.size());
    for (const auto& [fileName, archive] : songs) {
        const std::string stem = fileName.substr(0, fileName.find('.'));
        EXPECT_EQ(ReadBytes(dir / "out" / (stem + ".lzh")), archive) << fileName;
    }
}

} // namespace
