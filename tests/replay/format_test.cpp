// The replay encoding: what is written reads back the same, and a damaged, cut or foreign file is
// refused with one line, whatever byte is wrong.
#include <gtest/gtest.h>

#include "base/replay_format.h"

namespace {

// Fixed header for every replay built here. The first test reads back its version string, seed and
// notebookKeys, and the other-rules case expects "9.8.7" inside its error message.
TReplayHeader Header()
{
    TReplayHeader header;
    header.gameVersion = "9.8.7";
    header.seed = 0xdeadbeef;
    header.volume = 128;
    header.gamma = 64;
    header.notebookKeys = 1;
    return header;
}

// A small replay with a record of most kinds.
std::vector<std::uint8_t> SampleReplay()
{
    // Start writes the header before any record. Finish closes the replay with the end record and
    // the two 64-bit values, and only the first of them is read back after rt::End. Bytes then
    // returns the whole buffer.
    TReplayWriter w;
    w.Start(Header());
    w.Key(' ', 0, ' ');
    w.Key(37, 0, 0);
    // This repeats the first key after a different one in between. The reader test expects it to
    // take a single byte, so a recently seen key has a short form.
    w.Key(' ', 0, ' ');
    w.Tag(rt::Command);
    w.U8(6);
    { TRecordedOp op(&w, rt::ChatSend, std::string("hello")); }
    // The 300 tick ops do not become 300 records: the reader finds two Ticks records with counts
    // 255 and 45 (255 + 45 = 300). The checker's input count still adds up all 300.
    for (int i = 0; i < 300; ++i) {
        TRecordedOp op(&w, rt::Ticks);
    }
    w.Tag(rt::FileRead);
    w.String("savegame.dat");
    w.U8(0);
    // 5000 equal bytes make one packed block, and the reader must return them unchanged.
    w.Packed(std::vector<std::uint8_t>(5000, 0));
    // A tag above rt::Answer is still expected to count as one answer in the checker's input
    // total.
    w.Tag(rt::Answer + 2);
    w.Finish({0x1122334455667788ull, 0x99aabbccddeeff00ull});
    return w.Bytes();
}

} // namespace


TEST(ReplayFormat, WrittenRecordsReadBackInOrder)
{
    const std::vector<std::uint8_t> bytes = SampleReplay();
    TReplayHeader header;
    std::string error;
    TReplayStats stats;
    // CheckReplayBytes validates the whole buffer in one pass and fills the header and stats. On
    // refusal its error is streamed, so a failing run shows the reason.
    ASSERT_TRUE(CheckReplayBytes(bytes, header, error, &stats)) << error;
    EXPECT_EQ(header.gameVersion, "9.8.7");
    EXPECT_EQ(header.seed, 0xdeadbeefu);
    EXPECT_EQ(header.notebookKeys, 1);
    // 3 keys, a command, a chat line, 300 ticks, a file, an answer.
    EXPECT_EQ(stats.inputs, 3u + 1 + 1 + 300 + 1 + 1);

    // A second pass walks the same bytes by hand. Each Tag() consumes one record tag and, for a
    // key, decodes it into LastKey(), which the following checks read.
    TReplayReader in(bytes);
    ASSERT_TRUE(in.ReadHeader(header));
    ASSERT_EQ(in.Tag(), rt::Key);
    EXPECT_EQ(in.LastKey().ch, ' ');
    ASSERT_EQ(in.Tag(), rt::Key);
    EXPECT_EQ(in.LastKey().key, 37);
    // The position is taken just before the repeated key, so its encoded length can be measured.
    const std::size_t before = in.Position();
    ASSERT_EQ(in.Tag(), rt::Key);  // a repeated key is one byte
    EXPECT_EQ(in.Position(), before + 1);
    EXPECT_EQ(in.LastKey().key, ' ');
    ASSERT_EQ(in.Tag(), rt::Command);
    EXPECT_EQ(in.U8(), 6);
    ASSERT_EQ(in.Tag(), rt::ChatSend);
    EXPECT_EQ(in.String(), "hello");
    ASSERT_EQ(in.Tag(), rt::Ticks);  // runs of at most 255
    EXPECT_EQ(in.U8(), 255);
    ASSERT_EQ(in.Tag(), rt::Ticks);
    EXPECT_EQ(in.U8(), 45);
    ASSERT_EQ(in.Tag(), rt::FileRead);
    EXPECT_EQ(in.String(), "savegame.dat");
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.Packed(), std::vector<std::uint8_t>(5000, 0));
    EXPECT_EQ(in.Tag(), rt::Answer + 2);
    // After the end tag comes the first value passed to Finish.
    EXPECT_EQ(in.Tag(), rt::End);
    EXPECT_EQ(in.U64(), 0x1122334455667788ull);
    EXPECT_FALSE(in.Failed());
}

TEST(ReplayFormat, ManyDistinctKeysStillReadBackAfterTheRecentListOverflows)
{
    TReplayWriter w;
    w.Start(Header());
    std::vector<int> keys;
    // 37 and 90 share no factor, so the first 90 values of i give each key 1..90 once (1, 38, 75,
    // 22, ...). The remaining 110 values revisit them in the same order, far apart, so a key is
    // often no longer among the recent ones when it comes back.
    for (int i = 0; i < 200; ++i)
        keys.push_back((i * 37) % 90 + 1);  // 90 distinct keys, revisited in a shuffled order
    for (int key : keys)
        w.Key(key, static_cast<std::uint8_t>(key % 3), static_cast<char>(key));
    w.Finish({});
    TReplayReader in(w.Bytes());
    TReplayHeader header;
    ASSERT_TRUE(in.ReadHeader(header));
    for (int key : keys) {
        ASSERT_EQ(in.Tag(), rt::Key);
        EXPECT_EQ(in.LastKey().key, key);
        EXPECT_EQ(in.LastKey().modifiers, key % 3);
        EXPECT_EQ(in.LastKey().ch, static_cast<char>(key));
    }
    EXPECT_EQ(in.Tag(), rt::End);
}

TEST(ReplayFormat, PackedBytesOfEveryShapeReadBack)
{
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {7}, {1, 2, 3}, {0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 2, 2, 2, 3, 3, 3, 3, 3, 4},
        std::vector<std::uint8_t>(100000, 0xab)};
    // The cases are: empty, one byte, distinct bytes, a short run, mixed runs, and a long run.
    // Each is written with no header. AtEnd() after one Packed() means the reader consumed exactly
    // what the writer produced.
    for (const auto& bytes : cases) {
        TReplayWriter w;
        w.Packed(bytes);
        TReplayReader in(w.Bytes());
        EXPECT_EQ(in.Packed(), bytes);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_FALSE(in.Failed());
    }
}

TEST(ReplayFormat, EveryCutOfAReplayIsRefusedAsTruncated)
{
    const std::vector<std::uint8_t> bytes = SampleReplay();
    // Every proper prefix, from zero bytes up, must be refused. A prefix shorter than ReplayMagic
    // gives "not a replay file". Any longer one must give a message that starts with "truncated"
    // or "damaged" (rfind at 0 tests the start) and holds no newline.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        TReplayHeader header;
        std::string error;
        ASSERT_FALSE(CheckReplayBytes(cut, header, error)) << "cut at " << size;
        EXPECT_TRUE(size < ReplayMagic.size() ? error == "not a replay file" : error.rfind("truncated", 0) == 0 ||
                                                                                    error.rfind("damaged", 0) == 0)
            << "cut at " << size << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ReplayFormat, EveryChangedByteIsRefused)
{
    const std::vector<std::uint8_t> bytes = SampleReplay();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        // XOR with 0x21 flips two bits of one byte, so every position of the file gets changed
        // once.
        changed[at] ^= 0x21;
        TReplayHeader header;
        std::string error;
        ASSERT_FALSE(CheckReplayBytes(changed, header, error)) << "changed byte " << at;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ReplayFormat, ForeignAndDamagedFilesGiveTheirReason)
{
    std::vector<std::uint8_t> valid = SampleReplay();
    std::vector<std::uint8_t> longer = valid;
    // A single zero byte after the end record must be refused.
    longer.push_back(0);
    std::vector<std::uint8_t> future = valid;
    // Byte 8 carries the format version and byte 10 the rules number. The checksum is not made
    // good for these edits, yet the expected reasons name the version or rules, so the header
    // checks must be reported ahead of any damage check.
    future[8] = 3;  // format version 3
    std::vector<std::uint8_t> older = valid;
    older[8] = 1;  // format 1 had no rules number
    std::vector<std::uint8_t> otherRules = valid;
    otherRules[10] = ReplayRules + 1;
    // Every record well formed but a run of no chat clock ticks.
    TReplayWriter noTicks;
    // This is well formed except for a Ticks record with a count of zero. The expected position is
    // counted back from the file's end: 22 bytes before it.
    noTicks.Start(Header());
    noTicks.Tag(rt::Ticks);
    noTicks.U8(0);
    noTicks.Finish({});
    // Readable text of a foreign kind whose first bytes are not the replay magic.
    const std::string text = "GIF89a this is some picture, not a replay";
    struct TCase {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    const std::vector<TCase> cases = {
        {{}, "not a replay file"},
        {std::vector<std::uint8_t>(text.begin(), text.end()), "not a replay file"},
        {future, "replay format version 3 is not the version 2 this program reads"},
        {older, "the replay is from other rules: replay format 1 is older than any rules number; this program "
                "plays rules " + std::to_string(ReplayRules)},
        {otherRules, "the replay is from other rules: recorded by version 9.8.7 under rules " +
                         std::to_string(ReplayRules + 1) + "; this program plays rules " + std::to_string(ReplayRules)},
        {longer, "damaged: bytes follow the end record"},
        {noTicks.Bytes(), "damaged: a run of no chat clock ticks at byte " + std::to_string(noTicks.Bytes().size() - 22)},
    };
    for (const TCase& c : cases) {
        TReplayHeader header;
        std::string error;
        EXPECT_FALSE(CheckReplayBytes(c.bytes, header, error));
        EXPECT_EQ(error, c.reason);
    }
}

TEST(ReplayFormat, StoredFilesAreAddedUpBeforeAnythingIsUnpacked)
{
    // A run of MaxStoredFileSize bytes costs a few bytes to declare: a file of many of them is
    // refused once they add up to more than the limit, and a piece that overruns its file's
    // declared size is refused, both without unpacking.
    auto fileOfRuns = [](int files, std::uint64_t declared, std::uint64_t run) {
        TReplayWriter w;
        w.Start(Header());
        for (int i = 0; i < files; ++i) {
            w.Tag(rt::FileRead);
            w.String("savegame.dat");
            w.U8(0);
            w.VarUint(declared);
            w.VarUint((run << 1) | 1);
            w.U8(0);
        }
        w.Finish({});
        return w.Bytes();
    };
    struct TCase {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // The cases are: 200 files at the size limit exceed MaxUnpackedSize in total (shown in MiB via
    // >> 20); one file over MaxStoredFileSize; a piece of 11 in a file declared as 10; and a piece
    // of 0 that leaves the 10 bytes unfilled.
    const std::vector<TCase> cases = {
        {fileOfRuns(200, MaxStoredFileSize, MaxStoredFileSize),
         "damaged: the stored files add up to more than " + std::to_string(MaxUnpackedSize >> 20) + " MiB"},
        {fileOfRuns(1, MaxStoredFileSize + 1, MaxStoredFileSize + 1), "damaged: a stored file is too large"},
        {fileOfRuns(1, 10, 11), "damaged: a stored file does not add up"},
        {fileOfRuns(1, 10, 0), "damaged: a stored file does not add up"},
    };
    for (const TCase& c : cases) {
        TReplayHeader header;
        std::string error;
        EXPECT_FALSE(CheckReplayBytes(c.bytes, header, error));
        EXPECT_EQ(error, c.reason);
    }
    // Up to the limit they are sound.
    TReplayHeader header;
    std::string error;
    // Three files at the limit pass, so MaxUnpackedSize is at least three times MaxStoredFileSize.
    EXPECT_TRUE(CheckReplayBytes(fileOfRuns(3, MaxStoredFileSize, MaxStoredFileSize), header, error)) << error;
}

TEST(ReplayFormat, TextFromAFileIsPrintedOnOneLineAndCutShort)
{
    // Control bytes, bytes above 127 and the backslash become \xNN in lowercase hex, so every
    // backslash in the output starts an escape. The output is cut at 60 shown characters with
    // "..." added: 100 x's give 60, and 30 newlines give 15 four-character escapes (60 characters)
    // and never half an escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"savegame.dat", "savegame.dat"},
        {"a\nforged line", "a\\x0aforged line"},
        {"\x1b[2J\\", "\\x1b[2J\\x5c"},
        {"caf\xe9", "caf\\xe9"},
        {std::string(100, 'x'), std::string(60, 'x') + "..."},
        {std::string(30, '\n'), "\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a\\x0a..."},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(PrintableText(text), shown);
}

TEST(ReplayFormat, RecordNamesTakeTheirArticle)
{
    // "an" goes before names starting with a vowel (answer, OK, end, unknown) and "a" before the
    // others. A tag with no name falls back to "an unknown record".
    EXPECT_EQ(ReplayTagWithArticle(rt::Answer), "an answer");
    EXPECT_EQ(ReplayTagWithArticle(rt::OptionsApply), "an OK");
    EXPECT_EQ(ReplayTagWithArticle(rt::InventoryUse), "a Use");
    EXPECT_EQ(ReplayTagWithArticle(rt::End), "an end");
    EXPECT_EQ(ReplayTagWithArticle(rt::HangUp), "a hang-up");
    EXPECT_EQ(ReplayTagWithArticle(0x7e), "an unknown record");
    EXPECT_EQ(ReplayTagWithArticle(3), "a key");
}
