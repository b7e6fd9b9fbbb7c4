// Our archives against common LHA tools, made at run time in a scratch directory: archives
// from `jlha c0` and `jlha c1` (header levels 0 and 1) unpack byte-exact with ymtool, archives
// from ymtool pack and from every shape of our packer's blocks unpack byte-exact with
// `lhasa pq` and pass `lhasa t`, and on song-like data our packer beats `jlha c0`.
#include <gtest/gtest.h>

#include "lh5_test_support.h"
#include "music/compiler/lh5_packer.h"
#include "song_like.h"

namespace {

using TParse = TLh5PackOptions::TParse;

// Runs each test in its own scratch directory against the ymtool binary and the LHA tools found on
// the shell path. SetUp stops a test early when ymtool is missing or the directory could not be
// made. Run executes a command inside that directory and returns its exit code and captured
// output. Inputs gives the shared data set, from a large song down to one byte and no bytes. Each
// test writes its files into the directory, runs the tools, and compares the bytes that come out
// with the bytes that went in.
class Lh5Peers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test runs the ymtool binary or compares with it, so a missing binary must fail
        // here, not as a puzzling exit code later.
        ASSERT_TRUE(std::filesystem::exists(YmtoolPath())) << "ymtool not built: " << YmtoolPath();
        // An empty path means mkdtemp failed, and the commands would then run in an unknown
        // directory.
        ASSERT_FALSE(dir.Path().empty());
    }
    TRunResult Run(const std::string& command) { return RunIn(dir.Path(), command); }
    std::string Ymtool() const { return ShellQuote(YmtoolPath()); }

    struct TInput {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    static std::vector<TInput> Inputs()
    {
        // This line is 61 characters long, so every slice taken below fits inside it.
        const std::string text = "Deep in the moor the covenant sleeps; the bell tolls thrice. ";
        std::vector<std::uint8_t> prose;
        // Slices are 20 + i % 40 bytes long: i = 0 gives 20, i = 39 gives 59, and i = 40 gives 20
        // again. Ten such cycles make 15800 bytes of near-repeats at shifting distances.
        for (int i = 0; i < 400; ++i)
            prose.insert(prose.end(), text.begin(), text.begin() + 20 + i % 40);
        return {{"TITLE.YM", SongLikeDump(8000, 1)},
                {"BATTLE.YM", SongLikeDump(25000, 2)},
                {"prose.txt", prose},
                {"noise.bin", RandomBytes(40000, 6)},
                {"one.bin", {42}},
                {"empty.bin", {}}};
    }

    TScratchDir dir;
};

TEST_F(Lh5Peers, JlhaArchivesOfBothHeaderLevelsUnpackExactly)
{
    for (const TInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        WriteFileBytes(dir / input.name, input.data);
        for (const char* level : {"0", "1"}) {
            const std::string archive = "j" + std::string(level) + ".lzh";
            // The archive is deleted first, so each level's run cannot start from the previous
            // input's archive.
            std::filesystem::remove(dir / archive);
            const TRunResult made = Run(std::string("jlha c") + level + " " + archive + " " + input.name);
            ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
            const TRunResult unpacked = Run(Ymtool() + " unpack " + archive + " out.bin");
            ASSERT_EQ(unpacked.exitCode, 0) << "level " << level << ": " << unpacked.err;
            EXPECT_EQ(ReadFileBytes(dir / "out.bin"), input.data) << "level " << level;
        }
    }
}

TEST_F(Lh5Peers, LhasaUnpacksOurArchivesExactly)
{
    for (const TInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        WriteFileBytes(dir / input.name, input.data);
        ASSERT_EQ(Run(Ymtool() + " pack " + input.name + " ours.lzh").exitCode, 0);
        const TRunResult printed = Run("lhasa pq ours.lzh");
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        // lhasa pq prints the member to standard output, so its stdout must equal the input byte
        // for byte.
        EXPECT_EQ(printed.out, std::string(input.data.begin(), input.data.end()));
        const TRunResult tested = Run("lhasa t ours.lzh");
        EXPECT_EQ(tested.exitCode, 0) << tested.out << tested.err;
    }
}

TEST_F(Lh5Peers, LhasaReadsEveryBlockShapeOfOurPacker)
{
    const auto song = SongLikeDump(6000, 3);
    const auto noise = RandomBytes(70000, 8);
    struct TShape {
        const char* what;
        const std::vector<std::uint8_t>* data;
        TLh5PackOptions options;
    };
    // A block size field of 65535 is the most our packer writes, and a size of 1 forces
    // single-symbol codes in every block.
    const TShape shapes[] = {
        {"blocks of 65535 symbols, the most we write", &noise, {TParse::Greedy, 65535, false}},
        {"one symbol per block (single-symbol codes)", &song, {TParse::Lazy, 1, false}},
        {"short blocks, lazy", &song, {TParse::Lazy, 97, false}},
        {"greedy, short chains", &song, {TParse::Greedy, 65536, true, 4}},
    };
    for (const TShape& s : shapes) {
        SCOPED_TRACE(s.what);
        WriteFileBytes(dir / "shape.lzh", Lh5PackArchive(s.data->data(), s.data->size(), "shape.bin", s.options));
        const TRunResult printed = Run("lhasa pq shape.lzh");
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        // EXPECT_TRUE is used instead of EXPECT_EQ so a mismatch does not print up to 70000 bytes
        // of output.
        EXPECT_TRUE(printed.out == std::string(s.data->begin(), s.data->end()));
    }
}

TEST_F(Lh5Peers, OurPackerCompressesSongsAtLeastAsWellAsJlha)
{
    for (std::size_t frames : {2000, 8000, 30000}) {
        SCOPED_TRACE(std::to_string(frames) + " frames");
        // Using the frame count as the seed gives each size a different song.
        WriteFileBytes(dir / "SONG.YM", SongLikeDump(frames, static_cast<std::uint32_t>(frames)));
        std::filesystem::remove(dir / "j.lzh");
        ASSERT_EQ(Run("jlha c0 j.lzh SONG.YM").exitCode, 0);
        ASSERT_EQ(Run(Ymtool() + " pack SONG.YM ours.lzh").exitCode, 0);
        const auto theirs = std::filesystem::file_size(dir / "j.lzh");
        const auto ours = std::filesystem::file_size(dir / "ours.lzh");
        EXPECT_LE(ours, theirs);
        // Both archive sizes are saved in the test report, so the compression margin can be
        // followed even when the test passes.
        RecordProperty("frames_" + std::to_string(frames),
                       std::to_string(ours) + " vs " + std::to_string(theirs));
    }
}

} // namespace
