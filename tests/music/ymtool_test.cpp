// The song tool's playing commands: info, render and their errors, run as the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ym_builder.h"

namespace {

struct TRun {
    int status;
    std::string out;
};

// Runs the tool through the shell with stderr merged into the output. The status is -1 when popen
// fails or the tool did not exit normally.
TRun Ymtool(const std::string& args)
{
    TRun run{-1, ""};
    const std::string command = std::string(YMTOOL_PATH) + " " + args + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> chunk;
    // fgets stops at each newline, so output arrives line by line, and longer lines arrive in
    // pieces, each appended in turn.
    while (std::fgets(chunk.data(), int(chunk.size()), pipe))
        run.out += chunk.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class YmtoolCommands : public testing::Test {
protected:
    // One directory per process, so test runs going on at the same time do not share files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vestmoor_ymtool_" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::filesystem::path path = dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The path is returned inside single quotes, so spaces in the temporary directory survive
        // the shell.
        return "'" + path.string() + "'";
    }
};

TEST_F(YmtoolCommands, InfoShowsWhatTheGameReads)
{
    TYmFileSpec spec;
    spec.tag = "YM5!";
    spec.frames = ConstantFrames(150, 7);
    spec.loopFrame = 20;
    spec.clock = 1773400;
    spec.title = "Helia";
    spec.author = "Tallowen";
    spec.comment = "  village  ";
    spec.drums = {{1, 2}, {3}};
    TRun run = Ymtool("info " + Write("village.ym", MakeYm56(spec)));
    EXPECT_EQ(run.status, 0) << run.out;
    // 150 frames at 50 Hz make 3 s, and the padded comment shows trimmed to "village" at the end
    // of its line.
    for (const char* line : {"file:       village.ym", "kind:       2 (YM5!)", "frames:     150 (3 s",
                             "loop frame: 20", "clock:      1773400 Hz", "rate:       50 Hz",
                             "title:      Helia", "author:     Tallowen", "comment:    village\n",
                             "digidrums:  2"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

    // A header claiming 9999 frames runs past the end of the file: status 1 with a message naming
    // the file.
    spec.frameCountOverride = 9999;
    run = Ymtool("info " + Write("short.ym", MakeYm56(spec)));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("short.ym: the song runs past the end"), std::string::npos) << run.out;
    // An unsupported tag, a missing file and an unknown builtin name each give status 1.
    EXPECT_EQ(Ymtool("info " + Write("other.ym", MakeYm3("YM4!", ConstantFrames(3, 1)))).status, 1);
    EXPECT_EQ(Ymtool("info '" + (dir / "missing.ym").string() + "'").status, 1);
    EXPECT_EQ(Ymtool("info builtin:NO-SUCH.YM").status, 1);
}

TEST_F(YmtoolCommands, RenderWritesTheSongOnceOrForTheGivenTime)
{
    const std::string song = Write("song.ym", MakeYm3("YM3!", ConstantFrames(25, 15)));
    const std::string wav = "'" + (dir / "out.wav").string() + "'";
    ASSERT_EQ(Ymtool("render " + song + " " + wav).status, 0);
    // 25 frames at 50 Hz last half a second: 22050 stereo 16-bit sample frames of 4 bytes each,
    // after the 44-byte header.
    EXPECT_EQ(std::filesystem::file_size(dir / "out.wav"), 44u + 4 * 22050);  // 25 frames
    std::ifstream in(dir / "out.wav", std::ios::binary);
    std::array<char, 48> head{};
    in.read(head.data(), head.size());
    EXPECT_EQ(std::string(head.data(), 4), "RIFF");
    EXPECT_EQ(std::string(head.data() + 8, 8), "WAVEfmt ");
    // The first sample: voice A at full level, 19,076 left and 973 right.
    EXPECT_EQ(std::uint8_t(head[44]) | std::uint8_t(head[45]) << 8, 19076);
    EXPECT_EQ(std::uint8_t(head[46]) | std::uint8_t(head[47]) << 8, 973);
    // The sizes in the header, put in after the samples were written.
    auto u32 = [&](int at) {
        return std::uint32_t(std::uint8_t(head[at])) | std::uint32_t(std::uint8_t(head[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(head[at + 2])) << 16 | std::uint32_t(std::uint8_t(head[at + 3])) << 24;
    };
    // The RIFF size counts the 36 header bytes after it plus the data. Offset 40 holds the size of
    // the data alone.
    EXPECT_EQ(u32(4), 36u + 4 * 22050);
    EXPECT_EQ(u32(40), 4u * 22050);

    // Two seconds of the half-second song make 88200 sample frames, so the song loops four times.
    ASSERT_EQ(Ymtool("render " + song + " " + wav + " --seconds 2 --volume 128").status, 0);
    EXPECT_EQ(std::filesystem::file_size(dir / "out.wav"), 44u + 4 * 88200);  // looped
    // With --no-loop the output stops at the song's end, whatever --seconds asks for.
    ASSERT_EQ(Ymtool("render " + song + " " + wav + " --seconds 2 --no-loop").status, 0);
    EXPECT_EQ(std::filesystem::file_size(dir / "out.wav"), 44u + 4 * 22050);

    // An output that cannot be written: status 1 and no file left behind.
    EXPECT_EQ(Ymtool("render " + song + " '" + (dir / "no-such-dir" / "out.wav").string() + "'").status, 1);
    // More than a WAV file's 32-bit sizes hold is refused.
    for (const char* bad : {" --volume 256", " --seconds -1", " --seconds", " --loud", "", " --seconds 30000"}) {
        // The empty case renders with no output file. "--seconds 30000" would need 30000 × 44100 ×
        // 4 = 5,292,000,000 data bytes, more than 4,294,967,296. Each of these gives status 2,
        // where file errors give 1.
        const std::string args = std::string("render ") + song + (*bad ? " " + wav : "") + bad;
        EXPECT_EQ(Ymtool(args).status, 2) << bad;
    }
}

} // namespace
