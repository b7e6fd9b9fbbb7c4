// The song decruncher on streams from our packer and on small streams built bit by bit:
// round trips across chunk sizes, matches carried over chunk boundaries, single-symbol codes,
// the 65536-symbol block, reads before the first byte and past the end of the data, the song
// store lookup and the header checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "lh5_test_support.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/ym_decruncher.h"
#include "music/song_store.h"
#include "song_like.h"

namespace {

using TParse = TLh5PackOptions::TParse;

std::vector<std::uint8_t> Unpacked(const CYmDecruncher& d)
{
    return {d.OutputBlock(), d.OutputBlock() + d.UnpackedSize()};
}

std::vector<std::uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size)
{
    while (bytes.size() < size)
        bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min(bytes.size(), size - bytes.size())));
    bytes.resize(size);
    return bytes;
}

void ExpectRoundTrip(const std::vector<std::uint8_t>& data, const TLh5PackOptions& options,
                     const std::string& what)
{
    SCOPED_TRACE(what + ", " + std::to_string(data.size()) + " bytes");
    const auto archive = Lh5PackArchive(data.data(), data.size(), "SONG.YM", options);
    CYmDecruncher d;
    ASSERT_TRUE(d.LoadFromMemory(archive.data(), archive.size()));
    EXPECT_FALSE(d.DepackError());
    ASSERT_NE(d.OutputBlock(), nullptr);
    ASSERT_EQ(d.UnpackedSize(), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), d.OutputBlock()));
    EXPECT_FALSE(d.RanPastData()); // the packer's stream holds every bit the decoder reads
}

TEST(YmDecruncher, RoundTripsEverySizeAroundTheWindow)
{
    const auto song = SongLikeDump(2000, 3);
    const auto noise = RandomBytes(5 * 8192 + 1, 77);
    for (std::size_t size : {0, 1, 2, 3, 4, 255, 8191, 8192, 8193, 16384, 3 * 8192, 3 * 8192 + 1,
                             5 * 8192 + 1}) {
        ExpectRoundTrip(Cut(song, size), {}, "song-like");
        ExpectRoundTrip(Cut(noise, size), {}, "random");
        ExpectRoundTrip(std::vector<std::uint8_t>(size, 0), {}, "zeros");
    }
}

TEST(YmDecruncher, RoundTripsSongsWithEveryParserAndBlockShape)
{
    const auto song = SongLikeDump(20000, 5); // 320 KB, a large song
    ExpectRoundTrip(song, {}, "optimal");
    ExpectRoundTrip(song, {TParse::Lazy, 65536, false, 8192}, "lazy, big blocks");
    ExpectRoundTrip(song, {TParse::Greedy, 100, false, 16}, "greedy, short blocks, short chains");
    ExpectRoundTrip(Text(std::string(300, 'x') + "the end"), {TParse::Optimal, 1, false}, "one symbol per block");
    EXPECT_EQ(std::memcmp(song.data() + song.size() - 4, "End!", 4), 0);
}

TEST(YmDecruncher, SkewedLiteralsNeedCodesCutTo16Bits)
{
    // Byte k appears about twice as often as byte k+1: a plain Huffman code would be 30 and
    // more bits deep.
    std::vector<std::uint8_t> data;
    std::uint32_t seed = 9;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        data.push_back(static_cast<std::uint8_t>(std::countl_zero(seed | 1u)));
    }
    ExpectRoundTrip(data, {TParse::Greedy, 65536, false, 1}, "skewed");
    for (const std::vector<std::uint32_t>& freq :
         {std::vector<std::uint32_t>{1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987,
                                     1597, 2584, 4181, 6765, 10946, 17711, 28657, 46368},
          std::vector<std::uint32_t>{5, 0, 0, 7}}) {
        const auto lengths = Lh5CodeLengths(freq);
        std::uint64_t kraft = 0;
        for (std::size_t i = 0; i < freq.size(); ++i) {
            EXPECT_LE(lengths[i], 16);
            EXPECT_EQ(lengths[i] == 0, freq[i] == 0);
            if (lengths[i] != 0)
                kraft += std::uint64_t{1} << (16 - lengths[i]);
        }
        EXPECT_EQ(kraft, 1u << 16) << "the lengths must fill the code space exactly";
    }
}

TEST(YmDecruncher, BlockSizeFieldOfZeroMeans65536Symbols)
{
    TTestBitWriter w;
    w.ConstantBlock(0, 'a').ConstantBlock(1, 'b');
    CYmDecruncher d;
    const auto archive = MemberArchive(w.Bytes(), 65537);
    ASSERT_TRUE(d.LoadFromMemory(archive.data(), archive.size()));
    auto expected = std::vector<std::uint8_t>(65536, 'a');
    expected.push_back('b');
    EXPECT_EQ(Unpacked(d), expected);

    // Our packer never writes that field: other decoders take it for an empty block. All
    // literals, so the first block is as long as a block may be.
    const auto noise = RandomBytes(70000, 4);
    const auto stream = Lh5Compress(noise.data(), noise.size(), {TParse::Greedy, 65536, false});
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[0] << 8 | stream[1], 65535);
    ExpectRoundTrip(noise, {TParse::Greedy, 65536, false}, "largest blocks");
}

TEST(YmDecruncher, MatchCarriesOverTheChunkBoundary)
{
    // 8190 'a', one 'b', then a match of 8 at distance 1 ("abab..."): it starts in the last
    // byte of the first chunk and finishes in the second. Single-symbol blocks take no bits
    // per symbol, so the next block header follows straight on.
    TTestBitWriter w;
    w.ConstantBlock(8190, 'a').ConstantBlock(1, 'b').ConstantBlock(1, 256 + 5, 1);
    std::vector<std::uint8_t> expected(8190, 'a');
    expected.push_back('b');
    for (int i = 0; i < 8; ++i)
        expected.push_back(expected[expected.size() - 2]);
    const auto archive = MemberArchive(w.Bytes(), static_cast<std::uint32_t>(expected.size()));
    CYmDecruncher d;
    ASSERT_TRUE(d.LoadFromMemory(archive.data(), archive.size()));
    EXPECT_EQ(Unpacked(d), expected);
    EXPECT_FALSE(d.RanPastData());
}

TEST(YmDecruncher, DistanceBeforeTheFirstByteReadsZeros)
{
    // "xxx", then a match of 5 at distance 6 (symbol 3, extra bits 10): it starts four bytes
    // before the data and runs into the first 'x'.
    TTestBitWriter w;
    w.ConstantBlock(3, 'x').ConstantBlock(1, 256 + 2, 3).Put(2, 2);
    const auto archive = MemberArchive(w.Bytes(), 8);
    CYmDecruncher d;
    ASSERT_TRUE(d.LoadFromMemory(archive.data(), archive.size()));
    EXPECT_EQ(Unpacked(d), (std::vector<std::uint8_t>{'x', 'x', 'x', 0, 0, 0, 0, 'x'}));
}

TEST(YmDecruncher, StreamThatEndsEarlyReadsZeroBits)
{
    // Four 'A' and no more data: the next block header reads as zeros, which is a valid
    // header (65536 symbols of the single symbol 0), so the rest of the song is zeros.
    TTestBitWriter w;
    w.ConstantBlock(4, 'A');
    const auto archive = MemberArchive(w.Bytes(), 10);
    CYmDecruncher d;
    ASSERT_TRUE(d.LoadFromMemory(archive.data(), archive.size()));
    EXPECT_EQ(Unpacked(d), (std::vector<std::uint8_t>{'A', 'A', 'A', 'A', 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(d.RanPastData());

    // The song tool asks for the end of the data to be respected.
    bool ok = d.DepackStream(w.Bytes().data(), w.Bytes().size(), 10,
                             [](const std::uint8_t*, std::size_t) { return true; }, true);
    EXPECT_FALSE(ok);
}

// What the game does with a song name: the store's archive, or none, handed to the load.
bool LoadStored(CYmDecruncher& d, const std::string& fileName)
{
    const std::vector<std::uint8_t>* archive = TSongStore::Instance().Find(fileName);
    return archive ? d.LoadFromMemory(archive->data(), archive->size()) : d.LoadFromMemory(nullptr, 0);
}

TEST(YmDecruncher, LoadsFromTheSongStoreAndReplacesTheBlock)
{
    const auto first = SongLikeDump(300, 1);
    const auto second = Text("a much shorter song");
    TSongStore::Instance().Add("FIRST.YM", Lh5PackArchive(first.data(), first.size(), "FIRST.YM"));
    TSongStore::Instance().Add("SECOND.YM", Lh5PackArchive(second.data(), second.size(), "SECOND.YM"));

    CYmDecruncher d;
    EXPECT_EQ(d.OutputBlock(), nullptr);
    ASSERT_TRUE(LoadStored(d, "FIRST.YM"));
    EXPECT_EQ(Unpacked(d), first);
    ASSERT_TRUE(LoadStored(d, "SECOND.YM"));
    EXPECT_EQ(Unpacked(d), second);

    EXPECT_FALSE(LoadStored(d, "MISSING.YM"));
    EXPECT_TRUE(d.DepackError());
    EXPECT_EQ(d.OutputBlock(), nullptr);
    EXPECT_EQ(d.UnpackedSize(), 0u);

    ASSERT_TRUE(LoadStored(d, "FIRST.YM"));
    d.Clear();
    EXPECT_EQ(d.OutputBlock(), nullptr);
    TSongStore::Instance().Clear();
}

TEST(YmDecruncher, RefusesHeadersThatDoNotFitTheResource)
{
    const auto data = Text("short song data, short song data");
    const auto good = Lh5PackArchive(data.data(), data.size(), "S.YM");
    auto withSize = [&](std::uint32_t unpacked) {
        auto a = good;
        for (int i = 0; i < 4; ++i)
            a[11 + i] = static_cast<std::uint8_t>(unpacked >> (8 * i));
        return a;
    };
    auto withPacked = [&](std::uint32_t packed) {
        auto a = good;
        for (int i = 0; i < 4; ++i)
            a[7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
        return a;
    };
    auto withHeaderSize = [&](std::uint8_t h) {
        auto a = good;
        a[0] = h;
        return a;
    };
    const std::size_t packedSize = good.size() - (good[0] + 2u) - 1;
    struct TCase {
        const char* what;
        std::vector<std::uint8_t> archive;
    };
    const TCase cases[] = {
        {"empty", {}},
        {"shorter than the header fields", std::vector<std::uint8_t>(good.begin(), good.begin() + 21)},
        {"header size past the resource", withHeaderSize(250)},
        {"header size inside the header fields", withHeaderSize(10)},
        {"unpacked size over 16 MiB", withSize(CYmDecruncher::MaxSongSize + 1)},
        {"unpacked size of 4 GiB", withSize(0xFFFFFFFFu)},
    };
    CYmDecruncher d;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(d.LoadFromMemory(good.data(), good.size()));
        EXPECT_FALSE(d.LoadFromMemory(c.archive.data(), c.archive.size()));
        EXPECT_TRUE(d.DepackError());
        EXPECT_EQ(d.OutputBlock(), nullptr) << "a failed load leaves no block";
    }
    // The terminating zero byte and anything after the data are not needed.
    auto bare = good;
    bare.pop_back();
    EXPECT_TRUE(d.LoadFromMemory(bare.data(), bare.size()));
    EXPECT_TRUE(d.LoadFromMemory(withPacked(static_cast<std::uint32_t>(packedSize + 1)).data(), good.size()));
}

TEST(YmDecruncher, PackedDataEndingEarlyDecodesWhatIsThereThenZeroBits)
{
    const auto song = SongLikeDump(300, 7);
    const auto good = Lh5PackArchive(song.data(), song.size(), "CUT.YM");
    const std::size_t dataEnd = good.size() - 1;  // before the end-of-archive byte
    auto withPacked = [&](std::uint32_t packed) {
        auto a = good;
        for (int i = 0; i < 4; ++i)
            a[7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
        return a;
    };
    struct TCase {
        const char* what;
        std::vector<std::uint8_t> archive;
        std::size_t sameBytes;  // how much of the song must come out as it was
    };
    const TCase cases[] = {
        {"cut by three bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + dataEnd - 3),
         song.size() * 9 / 10},
        {"packed size past the resource", withPacked(static_cast<std::uint32_t>(dataEnd + 100)),
         song.size()},
        {"packed size of 4 GiB", withPacked(0xFFFFFFFFu), song.size()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CYmDecruncher d;
        ASSERT_TRUE(d.LoadFromMemory(c.archive.data(), c.archive.size()));
        EXPECT_FALSE(d.DepackError());
        ASSERT_EQ(d.UnpackedSize(), song.size()) << "the header's size, not what the bytes gave";
        const std::vector<std::uint8_t> out = Unpacked(d);
        EXPECT_TRUE(std::equal(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(c.sameBytes),
                               out.begin()));
    }
}

} // namespace
