// ymtool pack and unpack as a user runs them: round trips through files and standard output,
// usage errors (exit 2) and damaged archives (exit 1 with one line naming the file).
#include <gtest/gtest.h>

#include "lh5_test_support.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/lha_archive.h"
#include "song_like.h"

namespace {

// Each test gets its own scratch directory and runs the tool inside it. The binary's path is
// quoted, but the arguments are appended as they stand, so each test writes them as one
// command-line string.
class YmtoolArchive : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, so a missing binary or scratch directory shows up
    // as a setup failure instead of a confusing exit code.
    void SetUp() override
    {
        ASSERT_FALSE(YmtoolPath().empty()) << "VESTMOOR_BINARY_DIR is not set";
        ASSERT_TRUE(std::filesystem::exists(YmtoolPath())) << YmtoolPath();
        ASSERT_FALSE(dir.Path().empty());
    }
    TRunResult Ymtool(const std::string& args) { return RunIn(dir.Path(), ShellQuote(YmtoolPath()) + " " + args); }

    // One line on stderr that names the file and says what is wrong.
    void ExpectDataError(const TRunResult& r, const std::string& file, const std::string& problem)
    {
        // Exit code 1 marks a data error, as opposed to 2 for usage. The exact match on stderr
        // means exactly one line, ending in a newline, with nothing else printed.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "ymtool: " + file + ": " + problem + "\n");
    }

    TScratchDir dir;
};

TEST_F(YmtoolArchive, PacksAndUnpacksThroughFilesAndStandardOutput)
{
    const auto song = SongLikeDump(3000, 8);
    WriteFileBytes(dir / "TITLE.YM", song);
    const TRunResult pack = Ymtool("pack TITLE.YM title.lzh");
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    EXPECT_TRUE(pack.err.empty());

    const auto archive = ReadFileBytes(dir / "title.lzh");
    // The file written by the tool must be byte-identical to what the library packer produces with
    // default options and the same member name.
    EXPECT_EQ(archive, Lh5PackArchive(song.data(), song.size(), "TITLE.YM"));
    TLhaMember member;
    std::string error;
    ASSERT_TRUE(ReadLhaMember(archive.data(), archive.size(), 0, member, error)) << error;
    EXPECT_EQ(member.name, "TITLE.YM");

    ASSERT_EQ(Ymtool("unpack title.lzh out.ym").exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir / "out.ym"), song);
    // With no output argument, unpack writes the data to standard output.
    const TRunResult toStdout = Ymtool("unpack title.lzh");
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, std::string(song.begin(), song.end()));

    // The member is named after the input's file name, without its directory.
    std::filesystem::create_directory(dir / "songs");
    // An empty input must still pack and unpack, giving an empty output file.
    WriteFileBytes(dir / "songs" / "empty.ym", {});
    ASSERT_EQ(Ymtool("pack songs/empty.ym e.lzh").exitCode, 0);
    const auto empty = ReadFileBytes(dir / "e.lzh");
    ASSERT_TRUE(ReadLhaMember(empty.data(), empty.size(), 0, member, error)) << error;
    EXPECT_EQ(member.name, "empty.ym");
    ASSERT_EQ(Ymtool("unpack e.lzh e.out").exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(dir / "e.out").empty());
}

TEST_F(YmtoolArchive, WrongArgumentsAreUsageErrors)
{
    // Every input here is a valid archive of no data, so each case can only fail on its arguments.
    // The last two name the same file as input and output, once through a different spelling.
    WriteFileBytes(dir / "song.lzh", Lh5PackArchive(nullptr, 0, "S.YM"));
    for (const char* args : {"pack", "pack one", "pack a b c", "unpack", "unpack a b c",
                             "pack song.lzh ./song.lzh", "unpack song.lzh song.lzh"}) {
        const TRunResult r = Ymtool(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage: ymtool"), std::string::npos) << args;
    }
    // Only the file's existence is checked here, not its contents.
    EXPECT_TRUE(std::filesystem::exists(dir / "song.lzh")) << "an input is never overwritten";
}

TEST_F(YmtoolArchive, DamagedArchivesAreDataErrorsOnOneLine)
{
    const auto song = SongLikeDump(200, 4);
    const auto good = Lh5PackArchive(song.data(), song.size(), "S.YM");
    // Byte 0 is the header length, and the length and checksum bytes come before the header. The
    // compressed data therefore starts at good[0] + 2.
    const std::size_t dataStart = good[0] + 2u;
    // Stores in byte 1 the 8-bit sum of the header bytes from 2 to a[0] + 1. Without this, an
    // edited header would fail the header sum instead of reaching the check the case is aimed at.
    auto resum = [](std::vector<std::uint8_t> a) {
        std::uint8_t sum = 0;
        for (std::size_t i = 2; i < a[0] + 2u; ++i)
            sum = static_cast<std::uint8_t>(sum + a[i]);
        a[1] = sum;
        return a;
    };
    auto badCrc = good;
    badCrc[dataStart - 2] ^= 0xFF;
    badCrc = resum(badCrc);
    auto badData = good;
    // The header still matches the data, so how this flip fails depends on the decoder; it is
    // tested separately at the end.
    badData[dataStart + 3] ^= 0x10;
    auto badMethod = good;
    // Bytes 2 to 6 spell the method, so byte 5 is its digit; "-lh5-" becomes "-lh6-".
    badMethod[5] = '6';
    badMethod = resum(badMethod);
    auto twoMembers = good;
    // Drops the final byte of good and appends a whole second copy, so a second member header
    // follows the first member's data.
    twoMembers.pop_back();
    twoMembers.insert(twoMembers.end(), good.begin(), good.end());
    auto shortData = good; // the last six bytes of the stream are missing
    // Byte 7 is the lowest byte of the packed-size field. Lowering it by six makes the header
    // agree with the shorter stream, so the stream ends early. In cut.lzh, by contrast, the header
    // still promises bytes the file lacks.
    shortData.erase(shortData.end() - 7, shortData.end() - 1);
    shortData[7] = static_cast<std::uint8_t>(shortData[7] - 6);
    shortData = resum(shortData);
    std::string crcText = "CRC-16 mismatch (stored ";
    char hex[16];
    // The data part of the message is the CRC of the original song, because the packed data is
    // unchanged.
    std::snprintf(hex, sizeof hex, "%04X", (badCrc[dataStart - 2] | badCrc[dataStart - 1] << 8));
    crcText += hex;
    std::snprintf(hex, sizeof hex, "%04X", LhaCrc16(song.data(), song.size()));
    crcText += std::string(", data ") + hex + ")";

    struct TCase {
        const char* file;
        std::vector<std::uint8_t> bytes;
        std::string problem;
    };
    const TCase cases[] = {
        {"empty.lzh", {}, "not an LHA archive (no member)"},
        {"cut.lzh", std::vector<std::uint8_t>(good.begin(), good.end() - 10), "compressed data is cut short"},
        {"crc.lzh", badCrc, crcText},
        {"method.lzh", badMethod, "unsupported method -lh6-"},
        {"two.lzh", twoMembers, "holds more than one member"},
        {"short.lzh", shortData, "compressed data ends early"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFileBytes(dir / c.file, c.bytes);
        ExpectDataError(Ymtool(std::string("unpack ") + c.file + " out.bin"), c.file, c.problem);
        // This is checked after every case, so no failure may leave a partial output file behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.bin")) << "no partial output is left";
    }

    // A flipped bit in the data is caught one way or another, never by a crash.
    WriteFileBytes(dir / "flip.lzh", badData);
    // The flip may be caught by the decoder or by the CRC check. Only the file-name prefix and the
    // single line are fixed.
    const TRunResult flipped = Ymtool("unpack flip.lzh out.bin");
    EXPECT_EQ(flipped.exitCode, 1);
    EXPECT_EQ(flipped.err.rfind("ymtool: flip.lzh: ", 0), 0u) << flipped.err;
    EXPECT_EQ(std::count(flipped.err.begin(), flipped.err.end(), '\n'), 1);

    // Read and write failures end with the system's error text for the file named.
    ExpectDataError(Ymtool("unpack missing.lzh"), "missing.lzh", "cannot read: No such file or directory");
    ExpectDataError(Ymtool("pack missing.ym a.lzh"), "missing.ym", "cannot read: No such file or directory");
    WriteFileBytes(dir / "in.ym", song);
    ExpectDataError(Ymtool("pack in.ym no/such/dir/a.lzh"), "no/such/dir/a.lzh",
                    "cannot write: No such file or directory");
}

} // namespace
