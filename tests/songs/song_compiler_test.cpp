// The song notation and its compiler: what a source turns into, register by register, and the
// file, line and column of every mistake.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "music/compiler/song_compiler.h"
#include "music/ym/ym_song.h"
#include "music/ym/ym_writer.h"

namespace {

TCompiledSong Compile(const std::string& text)
{
    // Every source here is named "test.song", which is the prefix the error and warning positions
    // are checked against.
    return CompileSongText(text, "test.song");
}

int TonePeriod(const TYmRegisters& r, int channel)
{
    // Channel n keeps its tone period in registers 2n (low byte) and 2n+1 (high byte). << binds
    // tighter than |, so the high byte is shifted before the merge. Channel C reads registers 4
    // and 5.
    return r[static_cast<std::size_t>(2 * channel)] | r[static_cast<std::size_t>(2 * channel + 1)] << 8;
}

int EnvelopePeriod(const TYmRegisters& r)
{
    // The envelope period sits in registers 11 (low byte) and 12 (high byte).
    return r[11] | r[12] << 8;
}

// The frame index of each frame whose channel A volume differs from the frame before.
std::vector<int> LevelChanges(const TCompiledSong& song)
{
    // Register 8 is channel A's volume. Frame 0 is always listed, then every frame whose volume
    // differs from the frame before.
    std::vector<int> at;
    for (std::size_t f = 0; f < song.frames.size(); ++f)
        if (f == 0 || song.frames[f][8] != song.frames[f - 1][8])
            at.push_back(static_cast<int>(f));
    return at;
}

TEST(SongCompiler, WritesTheYmHeaderStringsAndInterleavedFrames)
{
    const TCompiledSong song = Compile(R"(title "Tune"
author "Me"
comment "Here"
instrument i
  vol 15 | 9
pattern p
  A: @i o4 a4 r4 a2
order p loop p
)");
    // a4 r4 a2 fills 16 rows, which is 96 frames at 6 per row. "order p loop p" plays p once, then
    // the looped p, giving 192 frames with the loop at 96.
    ASSERT_EQ(song.frames.size(), 192u);  // two passes of a whole note at 6 frames per row
    EXPECT_EQ(song.loopFrame, 96u);
    const std::vector<std::uint8_t> ym = WriteYmFile(song);
    ASSERT_GT(ym.size(), 34u);
    EXPECT_EQ(std::string(ym.begin(), ym.begin() + 12), "YM6!LeOnArD!");
    // Reads a big-endian field: each byte is shifted in below the earlier ones, so 00 00 00 C0
    // gives 192.
    auto big = [&ym](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int k = 0; k < bytes; ++k)
            v = v << 8 | ym[at + static_cast<std::size_t>(k)];
        return v;
    };
    EXPECT_EQ(big(12, 4), 192u);      // frames
    EXPECT_EQ(big(16, 4), 1u);        // interleaved
    EXPECT_EQ(big(20, 2), 0u);        // no digidrums
    EXPECT_EQ(big(22, 4), 1773400u);  // YM6 clock
    EXPECT_EQ(big(26, 2), 50u);
    EXPECT_EQ(big(28, 4), 96u);
    EXPECT_EQ(big(32, 2), 0u);
    // The 34-byte fixed header is followed by three NUL-terminated strings: 34 + 5 + 3 + 5 = 47.
    const std::size_t data = 34 + std::strlen("Tune") + 1 + std::strlen("Me") + 1 + std::strlen("Here") + 1;
    EXPECT_EQ(std::string(ym.begin() + 34, ym.begin() + static_cast<long>(data)),
              std::string("Tune\0Me\0Here\0", 13));
    // 47 + 16 × 192 + 4 = 3123 bytes, with the "End!" trailer last.
    ASSERT_EQ(ym.size(), data + 16 * 192 + 4);
    EXPECT_EQ(std::string(ym.end() - 4, ym.end()), "End!");
    // Interleaved means each register's 192 values lie together: register reg of frame f is at
    // data + reg × 192 + f.
    for (std::size_t reg = 0; reg < 16; ++reg)
        for (std::size_t f : {0u, 30u, 191u})
            EXPECT_EQ(ym[data + reg * 192 + f], song.frames[f][reg]) << "register " << reg << " frame " << f;

    // The game's own reader takes it as written.
    CYmSong record;
    TYmLayout layout;
    std::vector<std::uint8_t> drums;
    ASSERT_EQ(ParseYmSong(ym.data(), ym.size(), record, layout, drums), ypOk);
    EXPECT_EQ(record.kind, ykYm6);
    EXPECT_EQ(record.title, "Tune");
    EXPECT_EQ(record.author, "Me");
    EXPECT_EQ(record.comment, "Here");
    EXPECT_EQ(layout.frameCount, 192);
    EXPECT_EQ(layout.loopFrame, 96);
    EXPECT_EQ(layout.dataOffset, data);
}

TEST(SongCompiler, TonePeriodsAreForThePlaybackClockWhateverTheHeaderSays)
{
    // Every song plays at 2 MHz; the header keeps the clock of its format.
    const std::string body = "instrument i\npattern p\n  A: @i o4 a1\norder p\n";
    const TCompiledSong ym6 = Compile(body);
    const TCompiledSong ym5 = Compile("format YM5\n" + body);
    EXPECT_EQ(ym6.clock, 1773400u);
    EXPECT_EQ(ym5.clock, 2000000u);
    // 2,000,000 / 7040 = 284.09, so 284 for both formats, even though the YM6 header records
    // 1773400.
    EXPECT_EQ(TonePeriod(ym6.frames[0], 0), 284);  // 2,000,000 / (16 x 440)
    EXPECT_EQ(TonePeriod(ym5.frames[0], 0), 284);
    // The format shows in the third signature byte, "YM5!".
    EXPECT_EQ(WriteYmFile(ym5)[2], '5');
    // Mixer bits are active low. With the top two bits masked off, 0x3E leaves only bit 0 (tone A)
    // enabled.
    EXPECT_EQ(ym6.frames[0][7] & 0x3F, 0x3E);  // tone A on, everything else off
    EXPECT_EQ(ym6.frames[0][8], 15);
    // 0xFF in register 13 means no envelope write in that frame.
    EXPECT_EQ(ym6.frames[0][13], 0xFF);         // the envelope is left alone
}

TEST(SongCompiler, LengthsTiesTripletsRepeatsAndGrooveCountFrames)
{
    auto changes = [](const std::string& speed, const std::string& music) {
        return LevelChanges(Compile("speed " + speed + "\ninstrument i\n  vol 15 14\n"
                                    "pattern p\n  A: @i o4 " + music + "\norder p\n"));
    };
    // A level change marks each note start (15) and its second frame (14).
    EXPECT_EQ(changes("6", "c4 c8. c16 c2"), (std::vector<int>{0, 1, 24, 25, 42, 43, 48, 49}));
    // The tie c4^8 lasts 36 frames, so the next c starts at 36, and c2 at 48.
    EXPECT_EQ(changes("6", "c4^8 c8 c2"), (std::vector<int>{0, 1, 36, 37, 48, 49}));
    // Twelfths of a 16-row whole note are 4/3 rows, which is 8 frames, so the notes start 0, 8,
    // 16, 24.
    EXPECT_EQ(changes("6", "l12 c c c c2."), (std::vector<int>{0, 1, 8, 9, 16, 17, 24, 25}));
    // These notes start at frames 0, 12, 24 and 36.
    EXPECT_EQ(changes("6", "[c8]2 c:2 c2"), (std::vector<int>{0, 1, 12, 13, 24, 25, 36, 37}));
    // Rows of 7 and 5 frames: sixteenths swing, eighths stay even.
    EXPECT_EQ(changes("7 5", "c16 c16 c8 c2."), (std::vector<int>{0, 1, 7, 8, 12, 13, 24, 25}));
}

TEST(SongCompiler, InstrumentSequencesLoopHoldAndRelease)
{
    const TCompiledSong song = Compile(R"(speed 2
instrument i
  vol 15 10 | 5 4
  release 3 1
  arp 0 12 | 0
  mix t tn n
  noise 7 8 | 9
pattern p
  A: @i o4 q4 c8 r8 c2
order p
)");
    // c8 at 2 frames per row lasts 4 frames; q4 holds it for 2, then the release.
    std::vector<int> levels;
    for (int f = 0; f < 12; ++f)
        levels.push_back(song.frames[static_cast<std::size_t>(f)][8]);
    // Values after '|' repeat. c8 (4 frames) gives 15, 10, then the release 3, 1. The rest gives
    // 0s. c2 gives 15, 10, then cycles 5, 4.
    EXPECT_EQ(levels, (std::vector<int>{15, 10, 3, 1, 0, 0, 0, 0, 15, 10, 5, 4}));
    // C4 is 261.626 Hz, so 2e6 / 4186 ≈ 478. The arp's 12 in the next frame raises it an octave (≈
    // 239).
    EXPECT_EQ(TonePeriod(song.frames[0], 0), static_cast<int>(std::lround(2000000 / (16 * 261.626))));
    EXPECT_EQ(TonePeriod(song.frames[1], 0), static_cast<int>(std::lround(2000000 / (16 * 523.251))));
    // Register 7 bit 0 is tone A and bit 3 is noise A, both active low. The mix sequence t, tn, n
    // sets them frame by frame.
    EXPECT_EQ(song.frames[0][7] & 0x09, 0x08);  // tone only
    EXPECT_EQ(song.frames[1][7] & 0x09, 0x00);  // tone and noise
    EXPECT_EQ(song.frames[2][7] & 0x09, 0x01);  // noise only
    // The noise period sequence 7 8 | 9 gives 8 in frame 1 and its looped 9 in frame 2.
    EXPECT_EQ(song.frames[1][6], 8);  // the noise period of the frames with noise
    EXPECT_EQ(song.frames[2][6], 9);
    EXPECT_EQ(song.frames[5][7] & 0x09, 0x09);  // silent: both off
}

TEST(SongCompiler, HardwareEnvelopeFollowsTheNoteAndRestartsOnlyOnNewNotes)
{
    const TCompiledSong song = Compile(R"(format YM5
speed 1
instrument saw
  vol e
  mix -
  env 8 follow 0
instrument tri
  vol e
  env 10 follow 1
pattern p
  B: @saw o2 a4 a8&e8 @tri a4
order p
)");
    const TYmRegisters& first = song.frames[0];
    // 0x10 in channel B's volume register hands the level to the envelope.
    EXPECT_EQ(first[9], 0x10);
    EXPECT_EQ(first[7] & 0x12, 0x12);  // B: no tone, no noise
    // 2e6 / (256 × 110) ≈ 71 for the sawtooth A2.
    EXPECT_EQ(EnvelopePeriod(first), static_cast<int>(std::lround(2000000 / (256 * 110.0))));
    EXPECT_EQ(first[13], 8);
    // At 1 frame per row a quarter lasts 4 frames. Shape 8 is written only in a note's first
    // frame.
    EXPECT_EQ(song.frames[1][13], 0xFF);
    EXPECT_EQ(song.frames[4][13], 8);     // the second a restarts
    EXPECT_EQ(song.frames[6][13], 0xFF);  // e joined with '&' does not
    // E2 (82.407 Hz) retunes the running envelope to ≈ 95 without restarting it.
    EXPECT_EQ(EnvelopePeriod(song.frames[6]), static_cast<int>(std::lround(2000000 / (256 * 82.407))));
    // A triangle steps 64 times a cycle; one octave up halves its period again.
    EXPECT_EQ(song.frames[8][13], 10);
    // The triangle's 512 divisor and "follow 1" give 2e6 / (512 × 220) ≈ 18.
    EXPECT_EQ(EnvelopePeriod(song.frames[8]), static_cast<int>(std::lround(2000000 / (512 * 220.0))));
    EXPECT_EQ(song.frames[8][7] & 0x12, 0x10);  // B: tone on under the envelope
}

TEST(SongCompiler, OrderListLoopsRepeatsAndTransposesButNotDrumHits)
{
    const TCompiledSong song = Compile(R"(speed 1
instrument i
instrument d
  mix tn
  note c6
pattern one
  A: @i o4 c4
  C: @d x4
pattern two
  A: @i o4 c8 c8
order one loop two*2 one+12
)");
    // one, two, two, one+12, each 4 frames long, gives 16 frames. The loop begins at "two", frame
    // 4.
    ASSERT_EQ(song.frames.size(), 16u);
    EXPECT_EQ(song.loopFrame, 4u);
    const int c4 = TonePeriod(song.frames[0], 0);
    // +12 semitones halves the tone period, rounded up here. Channel C's drum keeps its fixed note
    // c6, so it is not transposed.
    EXPECT_EQ(TonePeriod(song.frames[12], 0), (c4 + 1) / 2);
    EXPECT_EQ(TonePeriod(song.frames[12], 2), TonePeriod(song.frames[0], 2));
}

TEST(SongCompiler, ChannelChordTurnsEveryArpSpeedFrames)
{
    const TCompiledSong song = Compile(R"(speed 1
instrument ch
  arpspeed 2
pattern p
  C: @ch o4 {0 4 7} c2
order p
)");
    const auto period = [&song](int f) { return TonePeriod(song.frames[static_cast<std::size_t>(f)], 2); };
    // The chord offsets 0, 4 and 7 give C4, E4 and G4, each held for arpspeed = 2 frames. The
    // periods are ≈ 478, 379 and 319, and the cycle returns to C at frame 6.
    EXPECT_EQ(period(0), period(1));
    EXPECT_EQ(period(0), static_cast<int>(std::lround(2000000 / (16 * 261.626))));
    EXPECT_EQ(period(2), static_cast<int>(std::lround(2000000 / (16 * 329.628))));
    EXPECT_EQ(period(4), static_cast<int>(std::lround(2000000 / (16 * 391.995))));
    EXPECT_EQ(period(6), period(0));
}

TEST(SongCompiler, WarnsWhenChannelsFightOverTheNoiseGenerator)
{
    const TCompiledSong clash = Compile(
        "instrument a\n  mix n\n  noise 3\n  note c4\ninstrument b\n  mix n\n  noise 9\n  note c4\n"
        "pattern p\n  A: @a x4 x4\n  B: @b x4 x4\norder p\n");
    ASSERT_EQ(clash.warnings.size(), 1u);
    EXPECT_EQ(clash.warnings[0].rfind("test.song:11:9: warning: ", 0), 0u) << clash.warnings[0];
    EXPECT_EQ(clash.frames[0][6], 9);  // the later channel wins
}

// Line and column are 1-based positions where the error must be reported. message only needs to
// occur inside the compiler's message.
struct TBadSource {
    const char* text;
    int line, col;
    const char* message;  // part of the message
};

void PrintTo(const TBadSource& bad, std::ostream* out)
{
    *out << bad.line << ":" << bad.col << " " << bad.message;
}

class SongCompilerErrors : public testing::TestWithParam<TBadSource> {};

// A source that compiles fails the test. Otherwise what() must begin with "test.song:LINE:COL: ",
// and the file field must name the source.
TEST_P(SongCompilerErrors, NameFileLineAndColumn)
{
    const TBadSource& bad = GetParam();
    try {
        Compile(bad.text);
        FAIL() << "accepted:\n" << bad.text;
    } catch (const ESongError& e) {
        const std::string where = "test.song:" + std::to_string(bad.line) + ":" + std::to_string(bad.col) + ": ";
        EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        EXPECT_NE(e.message.find(bad.message), std::string::npos) << e.what();
        EXPECT_EQ(e.file, "test.song");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SongCompilerErrors,
    testing::Values(
        TBadSource{"bogus 1\n", 1, 1, "unknown keyword 'bogus'"},
        TBadSource{"title Tune\n", 1, 7, "expected: title \"TEXT\""},
        TBadSource{"title \"Tune\n", 1, 7, "unterminated string"},
        TBadSource{"format YM4\n", 1, 8, "expected YM5 or YM6"},
        TBadSource{"speed 7 0\n", 1, 9, "frames per row must be 1..255"},
        TBadSource{"vol 15\n", 1, 1, "belongs to an instrument"},
        TBadSource{"instrument i\n  vol 15 16\n", 2, 10, "must be 0..15"},
        TBadSource{"instrument i\n  vol 15 |\n", 2, 10, "nothing follows the loop mark"},
        TBadSource{"instrument i\n  env 8 sideways\n", 2, 9, "expected 'follow' or 'period'"},
        TBadSource{"instrument i\n  wobble 3\n", 2, 3, "unknown instrument property"},
        TBadSource{"instrument i\ninstrument i\n", 2, 12, "defined twice"},
        TBadSource{"pattern p\n  c4\n", 2, 3, "starts with A:, B: or C:"},
        TBadSource{"pattern p\n  A: c4\norder p\n", 2, 6, "no instrument chosen"},
        TBadSource{"instrument i\npattern p\n  A: @nope c4\norder p\n", 3, 6, "unknown instrument 'nope'"},
        TBadSource{"instrument i\npattern p\n  A: @i c4 x4\norder p\n", 3, 12, "no note for 'x'"},
        TBadSource{"instrument i\npattern p\n  A: @i c5\norder p\n", 3, 10, "no note value 1/5"},
        TBadSource{"instrument i\npattern p\n  A: @i c4 c4 c4 | c4\norder p\n", 3, 18, "bar check: 12 rows into a bar of 16 rows"},
        TBadSource{"instrument i\npattern p\n  A: @i [c4\norder p\n", 3, 9, "'[' without ']'"},
        TBadSource{"instrument i\npattern p\n  A: @i c4 {0 4\norder p\n", 3, 12, "'{' without '}'"},
        TBadSource{"instrument i\npattern p\n  A: @i c4 $riff\norder p\n", 3, 12, "unknown define 'riff'"},
        TBadSource{"define a c4 $a\ninstrument i\npattern p\n  A: @i $a\norder p\n", 1, 13, "nest too deeply"},
        TBadSource{"instrument i\npattern p\n  A: @i & c4\norder p\n", 3, 9, "'&' must follow a note"},
        TBadSource{"instrument i\npattern p\n  A: @i c4 &\n     r4\norder p\n", 4, 6, "'&' must join two notes"},
        TBadSource{"instrument i\npattern p\n  A: @i o9 c4\norder p\n", 3, 9, "octave must be 0..8"},
        TBadSource{"instrument i\npattern p\n  A: @i c4 ? c4\norder p\n", 3, 12, "unexpected '?'"},
        TBadSource{"format YM5\ninstrument i\npattern p\n  A: @i o0 c4\norder p\n", 4, 12, "note out of the chip's range"},
        TBadSource{"speed 5\ninstrument i\npattern p\n  A: @i c32 c4\norder p\n", 4, 9, "does not start or end on a frame"},
        TBadSource{"instrument i\npattern p\n  A: @i c4\n  B: @i c2\norder p\n", 2, 9, "differ in length"},
        TBadSource{"pattern p\npattern p\n", 2, 9, "defined twice"},
        TBadSource{"instrument i\npattern p\n  A: @i c4\n", 3, 1, "no order list"},
        TBadSource{"instrument i\npattern p\n  A: @i c4\norder p loop\n", 4, 1, "no pattern follows the loop mark"},
        TBadSource{"instrument i\npattern p\n  A: @i c4\norder p q\n", 4, 9, "unknown pattern 'q'"},
        TBadSource{"instrument i\npattern p\n  A: @i c4\norder p*0\n", 4, 7, "repeat count"},
        TBadSource{"order p\norder p\n", 2, 1, "given twice"}));

} // namespace
