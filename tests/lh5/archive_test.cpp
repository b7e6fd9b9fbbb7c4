// Archive headers and the CRC-16: the level-0 archives our packer writes, level-1 headers
// with extended headers, and the header errors the song tool reports.
#include <gtest/gtest.h>

#include <cstring>

#include "lh5_test_support.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/lha_archive.h"
#include "song_like.h"

namespace {

// Reads a little-endian unsigned 32-bit number; the top byte is widened before the shift by 24, so
// the shift cannot overflow int.
std::uint32_t Le32At(const std::vector<std::uint8_t>& a, std::size_t at)
{
    return a[at] | (a[at + 1] << 8) | (a[at + 2] << 16) | (std::uint32_t{a[at + 3]} << 24);
}

// 0xBB3D is the standard check value of the reflected CRC-16 with polynomial 0xA001 and start
// value 0 over "123456789". The third argument carries a running CRC forward, so the 37-byte
// pieces must give the same result as one pass; the last piece is a single byte, since 1000 = 27 *
// 37 + 1.
TEST(LhaCrc16, MatchesTheCheckValueAndContinuesAcrossPieces)
{
    const std::string check = "123456789";
    EXPECT_EQ(LhaCrc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xBB3D);
    const auto data = RandomBytes(1000, 3);
    std::uint16_t pieces = 0;
    for (std::size_t at = 0; at < data.size(); at += 37)
        pieces = LhaCrc16(data.data() + at, std::min<std::size_t>(37, data.size() - at), pieces);
    // A bit-at-a-time reference: XOR each byte in, then shift right eight times, XORing in 0xA001
    // whenever a 1 bit falls out.
    std::uint16_t bytewise = 0;
    for (std::uint8_t b : data) {
        bytewise ^= b;
        for (int i = 0; i < 8; ++i)
            bytewise = (bytewise & 1) ? (bytewise >> 1) ^ 0xA001 : bytewise >> 1;
    }
    EXPECT_EQ(LhaCrc16(data.data(), data.size()), bytewise);
    EXPECT_EQ(pieces, bytewise);
}

// The header stores the fixed Lh5ArchiveTimeStamp, so packing the same song twice must give equal
// bytes.
TEST(Lh5PackArchive, WritesAReproducibleLevel0Member)
{
    const auto song = SongLikeDump(500, 2);
    const auto archive = Lh5PackArchive(song.data(), song.size(), "VILLAGE.YM");
    EXPECT_EQ(archive, Lh5PackArchive(song.data(), song.size(), "VILLAGE.YM"));

    // A level-0 header with a 10-character name is 34 bytes: the size and checksum bytes, then 32
    // counted bytes ending in the CRC. The packed size excludes these 34 bytes and the single 0
    // byte after the data that ends the archive.
    ASSERT_GT(archive.size(), 34u);
    EXPECT_EQ(archive[0], 22 + 10); // header size: fixed fields + name
    // The checksum is the byte-wise sum, modulo 256, of bytes 2 to 33, the bytes that the size at
    // byte 0 counts.
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < archive[0] + 2u; ++i)
        sum = static_cast<std::uint8_t>(sum + archive[i]);
    EXPECT_EQ(archive[1], sum);
    EXPECT_EQ(std::memcmp(archive.data() + 2, "-lh5-", 5), 0);
    EXPECT_EQ(Le32At(archive, 7), archive.size() - 34 - 1);
    EXPECT_EQ(Le32At(archive, 11), song.size());
    EXPECT_EQ(Le32At(archive, 15), Lh5ArchiveTimeStamp);
    EXPECT_EQ(archive[19], 0x20);
    EXPECT_EQ(archive[20], 0);
    EXPECT_EQ(archive[21], 10);
    EXPECT_EQ(std::string(archive.begin() + 22, archive.begin() + 32), "VILLAGE.YM");
    // Bytes 32 and 33 hold the CRC of the uncompressed song, low byte first.
    EXPECT_EQ(archive[32] | (archive[33] << 8), LhaCrc16(song.data(), song.size()));
    EXPECT_EQ(archive.back(), 0);

    TLhaMember member;
    std::string error;
    ASSERT_TRUE(ReadLhaMember(archive.data(), archive.size(), 0, member, error)) << error;
    EXPECT_EQ(member.name, "VILLAGE.YM");
    EXPECT_EQ(member.dataOffset, 34u);

    // The header size is a single byte, so a 300-character name cannot fit. The name is cut to
    // MaxLevel0NameLength, and the member still reads back.
    const std::string longName(300, 'n');
    const auto cut = Lh5PackArchive(song.data(), 10, longName);
    ASSERT_TRUE(ReadLhaMember(cut.data(), cut.size(), 0, member, error)) << error;
    EXPECT_EQ(member.name, longName.substr(0, MaxLevel0NameLength));
}

TEST(Lh5PackArchive, SendsASingleSymbolCodeAsCountZeroAndTheSymbol)
{
    const std::uint8_t one = 'z';
    // Block size 1; code-length code: count 0, symbol 0; characters: count 0, 'z';
    // distances: count 0, symbol 0. 52 bits, padded.
    TTestBitWriter expected;
    expected.Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 'z').Put(4, 0).Put(4, 0);
    // Lh5Compress gives the bare bit stream with no archive header, so it is compared bit for bit
    // with the hand-built one.
    EXPECT_EQ(Lh5Compress(&one, 1), expected.Bytes());
}

// A level-1 member as common tools write it: base header with the OS id and the size of the
// first extended header, then extended headers that count towards the packed size.
std::vector<std::uint8_t> Level1Archive(const std::vector<std::vector<std::uint8_t>>& extended,
                                        std::size_t dataSize)
{
    // The base header counts 25 bytes plus the name, starting after its first two bytes, and it
    // ends with the 2-byte size of the first extended header.
    const std::string name = "BASE.YM";
    std::vector<std::uint8_t> a;
    std::size_t extendedSize = 0;
    for (const auto& e : extended)
        extendedSize += e.size() + 2;
    a.push_back(static_cast<std::uint8_t>(25 + name.size()));
    a.push_back(0);
    for (char c : std::string("-lh5-"))
        a.push_back(static_cast<std::uint8_t>(c));
    // The packed size (data plus extended headers), the unpacked size 1234 and a zero timestamp,
    // each little-endian.
    for (std::uint32_t v : {static_cast<std::uint32_t>(dataSize + extendedSize), 1234u, 0u})
        for (int i = 0; i < 4; ++i)
            a.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    // 0x20, header level 1, then the name length.
    a.insert(a.end(), {0x20, 1, static_cast<std::uint8_t>(name.size())});
    a.insert(a.end(), name.begin(), name.end());
    // CRC 0x1234, low byte first, then the OS id 'U'.
    a.insert(a.end(), {0x34, 0x12, 'U'});
    // Writes the size of extended header i, including its own trailing 2-byte size field; a 0
    // after the last header ends the chain.
    auto putNext = [&](std::size_t i) {
        const std::size_t next = i < extended.size() ? extended[i].size() + 2 : 0;
        a.push_back(static_cast<std::uint8_t>(next));
        a.push_back(static_cast<std::uint8_t>(next >> 8));
    };
    putNext(0);
    // The checksum is taken before the extended headers are appended, so it covers the base header
    // only.
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < a.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + a[i]);
    a[1] = sum;
    for (std::size_t i = 0; i < extended.size(); ++i) {
        a.insert(a.end(), extended[i].begin(), extended[i].end());
        putNext(i + 1);
    }
    // The data is dataSize bytes of 0xAA, followed by the 0 that ends the archive.
    a.insert(a.end(), dataSize, 0xAA);
    a.push_back(0);
    return a;
}

// One 3-byte extended header of type 0x00 costs 5 bytes, so the reader takes 45 - 5 = 40 as the
// data size. The data starts at 34 + 5 = 39, where 34 is 2 + 25 + the 7-character name.
TEST(ReadLhaMember, ReadsLevel1ExtendedHeaders)
{
    TLhaMember member;
    std::string error;
    const auto plain = Level1Archive({{0x00, 0x11, 0x22}}, 40);
    ASSERT_TRUE(ReadLhaMember(plain.data(), plain.size(), 0, member, error)) << error;
    EXPECT_EQ(member.level, 1);
    EXPECT_EQ(member.name, "BASE.YM");
    EXPECT_EQ(member.packedSize, 40u); // the extended header is not data
    EXPECT_EQ(member.unpackedSize, 1234u);
    EXPECT_EQ(member.crc, 0x1234);
    EXPECT_EQ(member.dataOffset, 34u + 5u);

    // Type 0x01 replaces the name and type 0x02 gives a folder whose 0xFF bytes become '/'. The
    // reader joins them as songs/old/LONG.YM, and the 0x54 header leaves the name alone.
    const auto named = Level1Archive({{0x01, 'L', 'O', 'N', 'G', '.', 'Y', 'M'},
                                      {0x02, 's', 'o', 'n', 'g', 's', 0xFF, 'o', 'l', 'd'},
                                      {0x54, 1, 2, 3, 4}},
                                     7);
    ASSERT_TRUE(ReadLhaMember(named.data(), named.size(), 0, member, error)) << error;
    EXPECT_EQ(member.name, "songs/old/LONG.YM");
    EXPECT_EQ(member.packedSize, 7u);
    // The data ends just before the archive's final 0 byte.
    EXPECT_EQ(member.dataOffset + member.packedSize, named.size() - 1);
}

// resum recomputes the header checksum after a change, so each case reaches the fault it targets
// instead of failing on the checksum. changed makes a one-byte change to the level-0 archive.
TEST(ReadLhaMember, ReportsBrokenHeaders)
{
    const auto good = Lh5PackArchive(reinterpret_cast<const std::uint8_t*>("abcabcabc"), 9, "A.YM");
    auto resum = [](std::vector<std::uint8_t> a) {
        std::uint8_t sum = 0;
        for (std::size_t i = 2; i < a[0] + 2u; ++i)
            sum = static_cast<std::uint8_t>(sum + a[i]);
        a[1] = sum;
        return a;
    };
    auto changed = [&](std::size_t at, std::uint8_t value) {
        auto a = good;
        a[at] = value;
        return resum(a);
    };
    // Byte level1[0] is the low byte of the first extended header's size, the last field the
    // header size counts, so 200 claims more bytes than the archive has.
    auto level1 = Level1Archive({{0x00, 1, 2}}, 10);
    auto longExtended = level1;
    longExtended[level1[0]] = 200; // first extended header said to be 200 bytes
    longExtended = resum(longExtended);
    // With no data, the packed size is 5, just the extended header; lowering it to 2 makes the
    // extended headers larger than the member.
    auto extendedOverSkip = Level1Archive({{0x00, 1, 2}}, 0);
    extendedOverSkip[7] = 2; // skip size smaller than the extended headers
    extendedOverSkip = resum(extendedOverSkip);

    struct TCase {
        const char* expected;
        std::vector<std::uint8_t> archive;
    };
    // An empty buffer and a lone 0 header size both read as no member. Setting byte 10, the top
    // byte of the packed size, to 1 adds 2^24 to it, so the data runs past the end. A name length
    // of 40 at byte 21 runs the name past the header.
    const TCase cases[] = {
        {"no member", {}},
        {"no member", {0}},
        {"member header is cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"header checksum mismatch", [&] { auto a = good; a[1] ^= 1; return a; }()},
        {"unsupported header level 2", changed(20, 2)},
        {"member header is cut short", changed(21, 40)}, // name longer than the header
        {"compressed data is cut short", changed(10, 1)},
        {"extended header is cut short", longExtended},
        {"extended headers are larger than the member", extendedOverSkip},
    };
    // Each case gets a fresh member and an empty error, so a message cannot carry over from the
    // case before.
    for (const TCase& c : cases) {
        TLhaMember member;
        std::string error;
        EXPECT_FALSE(ReadLhaMember(c.archive.data(), c.archive.size(), 0, member, error));
        EXPECT_EQ(error, c.expected);
    }
}

} // namespace
