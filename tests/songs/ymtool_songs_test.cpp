// The song tool's compose and builtin commands, run as the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "music/compiler/song_compiler.h"
#include "music/song_store.h"
#include "music/ym/ym_writer.h"

namespace {

// Result of one tool run: the exit code and everything the tool printed.
struct TRun {
    int status;
    std::string out;  // stdout and stderr together
};

// Runs the tool through the shell with popen, so arguments are split by the shell and callers wrap
// each path in single quotes. The status stays -1 when popen fails or the process does not exit
// normally.
TRun Ymtool(const std::string& args)
{
    TRun run{-1, ""};
    std::FILE* pipe = ::popen((std::string(YMTOOL_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> chunk;
    // fgets takes at most 511 characters per call, so a longer line arrives over several calls,
    // appended in order.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe))
        run.out += chunk.data();
    const int status = ::pclose(pipe);
    // WEXITSTATUS is only meaningful after a normal exit; a run ended by a signal reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Reads the whole file as raw bytes; a missing file gives an empty vector because the stream fails
// at once.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class YmtoolSongs : public testing::Test {
protected:
    // The process id keeps parallel test processes from sharing a directory; TearDown removes it
    // with everything inside.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vestmoor_songs_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path WriteText(const std::string& name, const std::string& text)
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the tool reads it.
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
    // The tool's output must match, byte for byte, compiling and writing the same text in-process.
    EXPECT_EQ(ReadBytes(dir / "tune.ym"), WriteYmFile(CompileSongText(text, "tune.song")));
}

// The pitch of the left channel of a 16-bit stereo WAV at 44,100 Hz, from its rising zero
// crossings (linearly interpolated) between `from` and `to` seconds.
double MeasuredPitch(const std::vector<std::uint8_t>& wav, double from, double to)
{
    std::vector<double> left;
    // Skips the 44-byte header and reads each 4-byte frame's first two bytes as little-endian
    // signed 16-bit, e.g. bytes 0x00,0x80 give -32768.
    for (std::size_t i = 44; i + 4 <= wav.size(); i += 4)
        left.push_back(static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8));
    // Seconds become sample indexes: 0.2 s is 8820 and 0.8 s is 35280.
    const std::size_t a = static_cast<std::size_t>(from * 44100), b = static_cast<std::size_t>(to * 44100);
    // A window past the samples or empty gives 0, which then fails the 440 Hz check.
    if (b > left.size() || a >= b)
        return 0;
    double mean = 0;
    // Crossings are taken about the window's mean, so a constant offset does not shift them.
    for (std::size_t i = a; i < b; ++i)
        mean += left[i] / static_cast<double>(b - a);
    std::vector<double> crossings;
    for (std::size_t i = a + 1; i < b; ++i) {
        const double x0 = left[i - 1] - mean, x1 = left[i] - mean;
        if (x0 < 0 && x1 >= 0)
            crossings.push_back(static_cast<double>(i - 1) + x0 / (x0 - x1));
    }
    if (crossings.size() < 2)
        return 0;
    // Whole periods over their span, e.g. 265 crossings spanning 26,400 samples give 264 * 44100 /
    // 26400 = 441 Hz.
    return (crossings.size() - 1) * 44100.0 / (crossings.back() - crossings.front());
}

TEST_F(YmtoolSongs, AnAWrittenAt440HzSoundsAt440Hz)
{
    // Both formats: the "YM6!" header names a slower chip clock than the game plays at.
    for (const std::string format : {"YM6", "YM5"}) {
        SCOPED_TRACE(format);
        const auto source = WriteText("a.song", "format " + format +
                                                    "\ninstrument i\npattern p\n  A: @i o4 a1\norder p\n");
        // A failing ASSERT here ends the whole test, so the remaining format is not checked.
        ASSERT_EQ(Ymtool("compose '" + source.string() + "' '" + (dir / "a.ym").string() + "'").status, 0);
        const TRun render = Ymtool("render '" + (dir / "a.ym").string() + "' '" + (dir / "a.wav").string() +
                                   "' --seconds 1");
        ASSERT_EQ(render.status, 0) << render.out;
        // Measuring 0.2 to 0.8 s keeps the start and end of the one-second render out of the
        // result.
        EXPECT_NEAR(MeasuredPitch(ReadBytes(dir / "a.wav"), 0.2, 0.8), 440.0, 1.0);
    }
}

TEST_F(YmtoolSongs, ComposeNamesFileLineAndColumnOfAMistake)
{
    const auto source = WriteText("bad.song", "instrument i\npattern p\n  A: @i c4 q9\norder p\n");
    const TRun run = Ymtool("compose '" + source.string() + "' '" + (dir / "bad.ym").string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, source.string() + ":3:12: gate must be 1..8\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.ym"));
    // A wrong argument count exits with 2, unlike the 1 of a compile error.
    EXPECT_EQ(Ymtool("compose only-one-argument").status, 2);
}

TEST_F(YmtoolSongs, BuiltinWritesTheArchivesTheGameHolds)
{
    // Fills the in-process store, so the test knows which archives the tool should write.
    RegisterBuiltinSongs();
    const TRun run = Ymtool("builtin '" + (dir / "out").string() + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto& songs = TSongStore::Instance().All();
    ASSERT_FALSE(songs.empty());
    std::size_t files = 0;
    // Every directory entry counts, so any extra file written would fail the comparison.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "out")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, songs.size());
    for (const auto& [fileName, archive] : songs) {
        // The stem runs to the first '.', e.g. "theme.ym" is expected as "theme.lzh"; a name with
        // no '.' is kept whole.
        const std::string stem = fileName.substr(0, fileName.find('.'));
        EXPECT_EQ(ReadBytes(dir / "out" / (stem + ".lzh")), archive) << fileName;
    }
}

} // namespace
