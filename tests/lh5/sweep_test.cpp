// Every cut and every single-bit flip of valid archives, through the decruncher, the
// streaming decoder and the header reader. Runs under the address and undefined-behaviour
// sanitizers: the test is that nothing reads or writes outside its memory, and that a failed
// load never leaves a block behind.
#include <gtest/gtest.h>

#include "lh5_test_support.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/lha_archive.h"
#include "music/lh5/ym_decruncher.h"
#include "song_like.h"

namespace {

void Exercise(CYmDecruncher& d, const std::uint8_t* archive, std::size_t size)
{
    if (d.LoadFromMemory(archive, size)) {
        ASSERT_NE(d.OutputBlock(), nullptr);
        if (d.UnpackedSize() > 0) {
            volatile std::uint8_t last = d.OutputBlock()[d.UnpackedSize() - 1];
            (void)last;
        }
    } else {
        ASSERT_EQ(d.OutputBlock(), nullptr);
    }
    TLhaMember member;
    std::string error;
    if (ReadLhaMember(archive, size, 0, member, error)) {
        ASSERT_LE(member.dataOffset + member.packedSize, size);
        if (member.unpackedSize <= (1u << 20)) {
            std::uint16_t crc = 0;
            d.DepackStream(archive + member.dataOffset, member.packedSize, member.unpackedSize,
                           [&crc](const std::uint8_t* p, std::size_t n) {
                               crc = LhaCrc16(p, n, crc);
                               return true;
                           },
                           true);
        }
    }
}

std::vector<std::vector<std::uint8_t>> Archives()
{
    const auto song = SongLikeDump(400, 11); // several blocks of real-looking codes
    const auto noise = RandomBytes(3000, 5);
    return {Lh5PackArchive(song.data(), song.size(), "SWEEP.YM"),
            Lh5PackArchive(song.data(), song.size(), "SWEEP.YM", {TLh5PackOptions::TParse::Lazy, 300, false}),
            Lh5PackArchive(noise.data(), noise.size(), "NOISE.BIN")};
}

TEST(YmDecruncherSweep, EveryCutIsHandled)
{
    CYmDecruncher d;
    for (const auto& archive : Archives()) {
        const std::uint32_t unpacked = archive[11] | archive[12] << 8 | archive[13] << 16 |
                                       static_cast<std::uint32_t>(archive[14]) << 24;
        for (std::size_t cut = 0; cut < archive.size(); ++cut) {
            std::vector<std::uint8_t> copy(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(cut));
            Exercise(d, copy.data(), copy.size()); // its own allocation, so any overread shows
            // A cut in the header is refused; one in the packed data reads zero bits after it
            // and fails cleanly or gives the header's size.
            const bool loaded = d.LoadFromMemory(copy.data(), copy.size());
            if (cut < static_cast<std::size_t>(archive[0]) + 2u)
                ASSERT_FALSE(loaded) << "cut at " << cut;
            else if (loaded)
                ASSERT_EQ(d.UnpackedSize(), unpacked) << "cut at " << cut;
            else
                ASSERT_EQ(d.OutputBlock(), nullptr) << "cut at " << cut;
        }
    }
}

TEST(YmDecruncherSweep, EveryBitFlipIsHandled)
{
    CYmDecruncher d;
    for (const auto& archive : Archives()) {
        std::vector<std::uint8_t> copy = archive;
        for (std::size_t bit = 0; bit < archive.size() * 8; ++bit) {
            copy[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            Exercise(d, copy.data(), copy.size());
            copy[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        }
        ASSERT_TRUE(d.LoadFromMemory(copy.data(), copy.size()));
    }
}

} // namespace
