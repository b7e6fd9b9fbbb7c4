// Reading YM files: kinds, headers, loop frames, strings, digidrums and frame layouts.
#include <gtest/gtest.h>

#include "music/ym/ym_song.h"
#include "ym_builder.h"

namespace {

// Holds the parse result together with the three outputs ParseYmSong fills.
struct TParsed {
    TYmParseResult result;
    CYmSong song;
    TYmLayout layout;
    std::vector<std::uint8_t> drumLevels;
};

TParsed Parse(const std::vector<std::uint8_t>& file)
{
    TParsed p;
    // Each call parses into a fresh default CYmSong. A field the parser does not set keeps its
    // default, such as loop frame -1 for a YM3! file.
    p.result = ParseYmSong(file.data(), file.size(), p.song, p.layout, p.drumLevels);
    return p;
}

// Register r of frame f holds 16 × f + r, so every byte tells which frame and register it came
// from. For example, frame 2 register 3 holds 35.
std::vector<TFrame> NumberedFrames(int count)
{
    std::vector<TFrame> frames(static_cast<std::size_t>(count));
    for (int f = 0; f < count; ++f)
        for (int r = 0; r < 16; ++r)
            frames[f][r] = static_cast<std::uint8_t>(16 * f + r);
    return frames;
}

TEST(YmSong, TagsChooseTheKind)
{
    struct TCase {
        std::string tag;
        TYmKind kind;
    };
    // "YM2!" and "YM3!" give the same kind, and "YM3b" gives its own. The tag must match exactly:
    // "YM4!" and lowercase "ym3!" are unsupported.
    for (const TCase& c : {TCase{"YM2!", ykYm2}, {"YM3!", ykYm2}, {"YM3b", ykYm3b},
                           {"YM4!", ykUnsupported}, {"ym3!", ykUnsupported}, {"", ykUnsupported}}) {
        std::vector<std::uint8_t> file = MakeYm3(c.tag, NumberedFrames(3));
        TParsed p = Parse(file);
        EXPECT_EQ(p.layout.kind, c.kind) << c.tag;
        EXPECT_EQ(p.song.kind, c.kind) << c.tag;
        // Only an unsupported kind makes the result ypUnsupported. Every other tag parses.
        EXPECT_EQ(p.result == ypUnsupported, c.kind == ykUnsupported) << c.tag;
    }
    TYmFileSpec spec;
    spec.frames = NumberedFrames(2);
    for (const char* tag : {"YM5!", "YM6!"}) {
        spec.tag = tag;
        TParsed p = Parse(MakeYm56(spec));
        EXPECT_EQ(p.result, ypOk);
        EXPECT_EQ(p.layout.kind, std::string(tag) == "YM5!" ? ykYm5 : ykYm6);
    }
}

TEST(YmSong, RegisterDumpsCountFramesAndReadTheirLoopFrame)
{
    TParsed ym3 = Parse(MakeYm3("YM3!", NumberedFrames(5)));
    EXPECT_EQ(ym3.result, ypOk);
    // A YM3! file is the four-byte tag followed by 14 interleaved registers per frame: 4 + 14 × 5
    // = 74 bytes, which makes 5 frames, with the data starting right after the tag.
    EXPECT_EQ(ym3.layout.frameCount, 5);
    EXPECT_EQ(ym3.layout.dataOffset, 4u);
    EXPECT_EQ(ym3.song.loopFrame, -1);  // the engine makes it 0

    // For "YM3b", MakeYm3 appends the loop frame after the frames as four bytes, low byte first.
    std::vector<std::uint8_t> file = MakeYm3("YM3b", NumberedFrames(5), 3);
    // The bytes go in before the last four, so the loop field still ends the file. The 83 bytes
    // between tag and loop field still count as 5 whole frames of 14.
    file.insert(file.end() - 4, 13, 0xEE);  // 13 stray bytes make no extra frame
    TParsed ym3b = Parse(file);
    EXPECT_EQ(ym3b.layout.frameCount, 5);
    EXPECT_EQ(ym3b.layout.loopFrame, 3);
    EXPECT_EQ(ym3b.song.loopFrame, 3);

    // Register r of frame f sits at 4 + r x frames + f.
    std::uint8_t regs[16] = {};
    // With 5 frames, register r of frame 2 is read from 4 + 5 × r + 2. The stray bytes sit after
    // the frames and do not shift them.
    ReadYmFrame(file.data(), ym3b.layout, 2, regs);
    // YM3 files carry only registers 0 to 13, so registers 14 and 15 are not checked.
    for (int r = 0; r < 14; ++r)
        EXPECT_EQ(regs[r], 16 * 2 + r);
}

TEST(YmSong, FullHeaderFillsTheRecord)
{
    TYmFileSpec spec;
    spec.frames = NumberedFrames(4);
    spec.clock = 1773400;
    spec.loopFrame = 2;
    spec.title = "Village";
    spec.author = "Someone";
    // Leading blanks, the tab and the trailing CR LF are all stripped from the comment.
    spec.comment = " \t Made for the game \r\n";
    TParsed p = Parse(MakeYm56(spec));
    ASSERT_EQ(p.result, ypOk);
    EXPECT_EQ(p.song.title, "Village");
    EXPECT_EQ(p.song.author, "Someone");
    EXPECT_EQ(p.song.comment, "Made for the game");
    EXPECT_EQ(p.song.clock, 1773400);
    // The header's rate of 50 comes out as 50000.
    EXPECT_EQ(p.song.frameRate, 50000);
    EXPECT_EQ(p.song.loopFrame, 2);
    EXPECT_EQ(p.layout.frameCount, 4);

    // A record that already holds a loop frame or a title keeps it.
    CYmSong song;
    song.loopFrame = 1;
    song.title = "Given";
    TYmLayout layout;
    std::vector<std::uint8_t> levels;
    std::vector<std::uint8_t> file = MakeYm56(spec);
    ParseYmSong(file.data(), file.size(), song, layout, levels);
    EXPECT_EQ(song.loopFrame, 1);
    EXPECT_EQ(song.title, "Given");
    // The author was unset, so the file's author is still copied in.
    EXPECT_EQ(song.author, "Someone");
}

TEST(YmSong, AdditionalDataAndEmptyStringsMoveTheFrames)
{
    TYmFileSpec spec;
    spec.frames = NumberedFrames(3);
    // An empty string takes up only its terminating zero byte.
    spec.author.clear();
    spec.comment.clear();
    TParsed plain = Parse(MakeYm56(spec));
    spec.additional.assign(7, 0x55);
    spec.drums = {{1, 2, 3}};
    TParsed moved = Parse(MakeYm56(spec));
    ASSERT_EQ(plain.result, ypOk);
    ASSERT_EQ(moved.result, ypOk);
    // 34 header bytes, "Title\0", "\0", "\0".
    EXPECT_EQ(plain.layout.dataOffset, 34u + 6 + 1 + 1);
    // Plus 7 bytes of additional data, then the drum's 4-byte size and its 3 samples: 14 bytes in
    // all.
    EXPECT_EQ(moved.layout.dataOffset, plain.layout.dataOffset + 7 + 4 + 3);
    EXPECT_TRUE(moved.song.author.empty());
    EXPECT_TRUE(moved.song.comment.empty());
    EXPECT_EQ(moved.song.title, "Title");
}

TEST(YmSong, InterleavedAndFrameByFrameReadTheSameRegisters)
{
    TYmFileSpec spec;
    spec.frames = NumberedFrames(6);
    std::vector<std::uint8_t> interleaved = MakeYm56(spec);
    // Frame by frame, each frame's 16 registers are stored together, and attribute bit 0 is
    // cleared.
    spec.interleaved = false;
    std::vector<std::uint8_t> linear = MakeYm56(spec);
    TParsed a = Parse(interleaved), b = Parse(linear);
    ASSERT_EQ(b.result, ypOk);
    EXPECT_FALSE(b.layout.interleaved);
    for (int f = 0; f < 6; ++f) {
        std::uint8_t ra[16], rb[16];
        ReadYmFrame(interleaved.data(), a.layout, f, ra);
        ReadYmFrame(linear.data(), b.layout, f, rb);
        for (int r = 0; r < 16; ++r) {
            // Both layouts must give back exactly the 16 registers the frames were built with.
            EXPECT_EQ(ra[r], spec.frames[f][r]);
            EXPECT_EQ(rb[r], spec.frames[f][r]);
        }
    }
}

TEST(YmSong, DigidrumsBecomeFourBitLevels)
{
    // The two ends map to the two ends: sample 0 to level 0 and sample 255 to level 15.
    EXPECT_EQ(DigiDrumLevel(0), 0);
    EXPECT_EQ(DigiDrumLevel(1), 1);     // 257 lies nearer 450 than 0
    EXPECT_EQ(DigiDrumLevel(128), 13);  // 32896 lies nearer 34879 than 26148
    EXPECT_EQ(DigiDrumLevel(255), 15);

    TYmFileSpec spec;
    spec.frames = NumberedFrames(1);
    // With attributes 0 the samples are read as unsigned.
    spec.drums = {{0, 1, 128, 255}, {0x80, 0x7F}};
    TParsed unsignedDrums = Parse(MakeYm56(spec));
    ASSERT_EQ(unsignedDrums.layout.digiDrums.size(), 2u);
    const TDigiDrum& first = unsignedDrums.layout.digiDrums[0];
    ASSERT_EQ(first.size, 4);
    EXPECT_EQ(std::vector<int>(first.data, first.data + 4), (std::vector<int>{0, 1, 13, 15}));

    // With bit 1 set, the second drum's 0x80 reads as -128 and goes to level 0, and 0x7F reads as
    // 127 and goes to level 15. That is the reverse of how the two bytes rank as unsigned values.
    spec.attributes = 2;  // signed samples: -128 is the bottom, 127 the top
    TParsed signedDrums = Parse(MakeYm56(spec));
    const TDigiDrum& second = signedDrums.layout.digiDrums[1];
    EXPECT_EQ(std::vector<int>(second.data, second.data + 2), (std::vector<int>{0, 15}));

    // With bit 2 set the bytes are copied unchanged, even values above 15 such as 128 and 255.
    spec.attributes = 4;  // already levels: kept as they are
    TParsed levels = Parse(MakeYm56(spec));
    const TDigiDrum& kept = levels.layout.digiDrums[0];
    EXPECT_EQ(std::vector<int>(kept.data, kept.data + 4), (std::vector<int>{0, 1, 128, 255}));
}

TEST(YmSong, DataThatRunsPastTheEndIsNotPlayable)
{
    // Every case below must be reported as ypTruncated.
    TYmFileSpec spec;
    spec.frames = NumberedFrames(4);
    struct TCase {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    std::vector<TCase> cases;
    TYmFileSpec frames = spec;
    frames.frameCountOverride = 5;  // one frame more than the file holds ("End!" is not one)
    cases.push_back({"frame count", MakeYm56(frames)});
    std::vector<std::uint8_t> drum = MakeYm56(spec);
    // Byte 21 is the low byte of the big-endian drum count that starts at offset 20, so the count
    // becomes 1 with no drum in the file.
    drum[21] = 1;  // a digidrum the file does not hold: its size reads "Titl"
    cases.push_back({"digidrum", drum});
    std::vector<std::uint8_t> strings(MakeYm56(spec));
    strings.resize(34 + 7);  // "Title\0" and the start of the author, no zero after it
    cases.push_back({"strings", strings});
    TYmFileSpec extra = spec;
    std::vector<std::uint8_t> header = MakeYm56(extra);
    // Offset 32 is the high byte of the big-endian additional-data size, so 0xFF there makes
    // 0xFF00.
    header[32] = 0xFF;  // 65,280 bytes of additional data
    cases.push_back({"additional data", header});
    // Twenty bytes stop well short of the 34-byte header.
    cases.push_back({"short header", std::vector<std::uint8_t>(header.begin(), header.begin() + 20)});
    TYmFileSpec none = spec;
    none.frames.clear();
    // A full header and strings followed by no frames, only "End!".
    cases.push_back({"no frames", MakeYm56(none)});
    // Four bytes of tag and no register data at all.
    cases.push_back({"bare tag", MakeYm3("YM3!", {})});

    for (const TCase& c : cases)
        EXPECT_EQ(Parse(c.file).result, ypTruncated) << c.what;
}

} // namespace
