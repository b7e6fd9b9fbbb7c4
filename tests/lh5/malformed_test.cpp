// Malformed LH5 streams built bit by bit: every one must be refused with no block left, and
// none may touch memory outside the decoder's tables (this file runs under the address and
// undefined-behaviour sanitizers). Also cuts of a valid archive at each of its structures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lh5_test_support.h"
#include "music/compiler/lh5_packer.h"
#include "music/lh5/ym_decruncher.h"

namespace {

// The code-length code sent as the single symbol 10 (length 8): with 256 character lengths
// that gives a complete code of 256 literals of 8 bits.
void LiteralsOfEightBits(TTestBitWriter& w)
{
    w.Put(5, 0).Put(5, 10).Put(9, 256);
}

struct TMalformed {
    const char* what;
    std::function<void(TTestBitWriter&)> write;
};

TEST(YmDecruncherMalformed, EveryBrokenBlockHeaderIsRefused)
{
    const TMalformed cases[] = {
        {"code-length count over 19", [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 20); }},
        {"code-length count of 31", [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 31); }},
        {"single code-length symbol over 18", [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 19); }},
        {"code length of 17",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 2).PutLength(17).PutLength(1); }},
        {"code length of 20 (thirteen 1 bits)",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 2).Put(3, 7).Put(13, 0x1FFF).Put(16, 0); }},
        {"over-full code-length code",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 3).PutLength(1).PutLength(1).PutLength(1).Put(2, 0); }},
        {"incomplete code-length code",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 3).PutLength(1).PutLength(2).PutLength(0).Put(2, 0); }},
        {"over-full code after the zero run that follows the third length",
         [](TTestBitWriter& w) {
             w.Put(16, 1).Put(5, 19);
             for (int i = 0; i < 3; ++i)
                 w.PutLength(2);
             w.Put(2, 3);
             for (int i = 6; i < 19; ++i)
                 w.PutLength(5);
         }},
        {"character count over 510", [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 10).Put(9, 511); }},
        {"single character symbol over 509",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 510); }},
        {"long zero run past 510 entries",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 2).Put(9, 300).Put(9, 511); }},
        {"short zero runs past 510 entries",
         [](TTestBitWriter& w) {
             w.Put(16, 1).Put(5, 0).Put(5, 1).Put(9, 510);
             for (int i = 0; i < 29; ++i)
                 w.Put(4, 15); // 29 runs of 18
         }},
        {"character lengths that wrap the 16-bit code space (four of length 1)",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 3).Put(9, 4); }},
        {"incomplete character code (one length of 1)",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 3).Put(9, 1); }},
        {"empty character code (zeros only)",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 40); }},
        {"over-full character code (257 of 8 bits)",
         [](TTestBitWriter& w) { w.Put(16, 1).Put(5, 0).Put(5, 10).Put(9, 257); }},
        {"distance count over 14",
         [](TTestBitWriter& w) { w.Put(16, 1); LiteralsOfEightBits(w); w.Put(4, 15); }},
        {"single distance symbol over 13",
         [](TTestBitWriter& w) { w.Put(16, 1); LiteralsOfEightBits(w); w.Put(4, 0).Put(4, 14); }},
        {"over-full distance code",
         [](TTestBitWriter& w) {
             w.Put(16, 1);
             LiteralsOfEightBits(w);
             w.Put(4, 3).PutLength(1).PutLength(1).PutLength(1);
         }},
        {"distance length of 17",
         [](TTestBitWriter& w) {
             w.Put(16, 1);
             LiteralsOfEightBits(w);
             w.Put(4, 2).PutLength(17).PutLength(1);
         }},
        {"bad second block after a good first",
         [](TTestBitWriter& w) { w.ConstantBlock(2, 'a').Put(16, 1).Put(5, 20); }},
    };
    for (const TMalformed& c : cases) {
        SCOPED_TRACE(c.what);
        TTestBitWriter w;
        c.write(w);
        const auto archive = MemberArchive(w.Bytes(), 100);
        CYmDecruncher d;
        const auto good = MemberArchive(TTestBitWriter().ConstantBlock(3, 'k').Bytes(), 3);
        ASSERT_TRUE(d.LoadFromMemory(good.data(), good.size()));
        EXPECT_FALSE(d.LoadFromMemory(archive.data(), archive.size()));
        EXPECT_TRUE(d.DepackError());
        EXPECT_EQ(d.OutputBlock(), nullptr);
    }
}

TEST(YmDecruncherMalformed, ArchiveCutShortAtEveryStructure)
{
    // A small archive with a full block header. A cut inside the member header is refused; a
    // cut in the block size, the three code tables or the coded data reads zero bits from there
    // on, which either breaks a code table (refused) or decodes to the header's size.
    const std::string text = "The lead plays the melody, the bass plays the melody lower.";
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    const auto archive = Lh5PackArchive(data.data(), data.size(), "CUT.YM");
    const std::size_t dataStart = archive[0] + 2u;
    const std::size_t end = archive.size() - 1; // without the end-of-archive byte
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{10}, std::size_t{21},
                            std::size_t{22}, dataStart - 1}) {
        SCOPED_TRACE("header cut at " + std::to_string(cut));
        CYmDecruncher d;
        EXPECT_FALSE(d.LoadFromMemory(archive.data(), cut));
        EXPECT_EQ(d.OutputBlock(), nullptr);
    }
    for (std::size_t cut : {dataStart, dataStart + 1, dataStart + 2, dataStart + 4, dataStart + 8,
                            dataStart + 16, (dataStart + end) / 2, end - 1}) {
        SCOPED_TRACE("data cut at " + std::to_string(cut));
        CYmDecruncher d;
        if (d.LoadFromMemory(archive.data(), cut)) {
            ASSERT_NE(d.OutputBlock(), nullptr);
            EXPECT_EQ(d.UnpackedSize(), data.size());
        } else {
            EXPECT_EQ(d.OutputBlock(), nullptr);
        }
    }
    CYmDecruncher d;
    ASSERT_TRUE(d.LoadFromMemory(archive.data(), end));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), d.OutputBlock()));
}

} // namespace
