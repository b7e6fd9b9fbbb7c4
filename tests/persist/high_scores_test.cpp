// The high-score table: the 184-byte records, ranking with ties to the newer death, the seven
// kept, the view's lines, the place texts and the dates, and damaged files left alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/byte_io.h"
#include "persist/file_store.h"
#include "persist/game_clock.h"
#include "persist/high_scores.h"
#include "persist_fixture.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "world/dungeon.h"

namespace {

// 3 July 2024, 18:00.
const double July3 = DateTimeFromCivil(2024, 7, 3, 18, 0, 0);

// Reads whole 184-byte records while at least one full record remains, so a shorter tail is
// dropped silently; the tests use it to check what RecordHighScore wrote, without the game's own
// table code.
std::vector<THighScoreRecord> ReadTable(const std::vector<std::uint8_t>& bytes)
{
    std::vector<THighScoreRecord> records;
    TByteReader in(bytes);
    while (in.Remaining() >= HighScoreRecordSize)
        records.push_back(ReadHighScoreRecord(in));
    return records;
}

// Builds a file image by writing each record in turn with the game's writer; an empty list gives
// an empty vector.
std::vector<std::uint8_t> TableBytes(const std::vector<THighScoreRecord>& records)
{
    std::vector<std::uint8_t> bytes;
    TByteWriter out(bytes);
    for (const THighScoreRecord& r : records)
        WriteHighScoreRecord(out, r);
    return bytes;
}

// Members are built in declaration order, so `dir` exists before `files` takes its path, and
// `frontend` exists before `game` takes it by reference.
class HighScores : public testing::Test {
protected:
    TTempDir dir;
    TFileStore files{dir.path.string()};
    TScriptedFrontend frontend;
    TGame game{frontend, SeededRandom()};

    // Every call records a goblin death on level 5, so the second line is always "He was killed by
    // goblin on 5 level of chaos dungeon."; only the name, score and date vary.
    void Record(const std::string& first, std::int32_t score, double date = July3)
    {
        RecordHighScore(game.hiTable, game.frontend, first, "He was killed by goblin" + PlaceName(5) + ".", date, score, files);
    }
};

TEST(HighScoreRecord, HasTheStoredLayoutWithZeroGaps)
{
    std::vector<std::uint8_t> b;
    TByteWriter out(b);
    WriteHighScoreRecord(out, {-12, "Aria, the Elf Mage.", "She was killed by ogre on 31 level of chaos dungeon.",
                               DateTimeFromCivil(2024, 7, 3, 6, 0, 0)});
    ASSERT_EQ(b.size(), 184u);
    // -12 as a 32-bit two's-complement number is 0xFFFFFFF4, and little-endian order puts 0xF4 in
    // byte 0 and 0xFF in byte 3.
    EXPECT_EQ(b[0], 0xF4);
    EXPECT_EQ(b[3], 0xFF);
    // The first line is a length byte followed by its characters: 19 is the length of "Aria, the
    // Elf Mage.", so its text fills bytes 5 to 23.
    EXPECT_EQ(b[4], 19);
    EXPECT_EQ(std::string(b.begin() + 5, b.begin() + 24), "Aria, the Elf Mage.");
    // Byte 24 follows the 19 characters, 84 to 87 lie just before the date at 88, and 150, 177 and
    // 183 lie past the second line's 52 characters, which run from 97 to 148.
    for (std::size_t i : {24u, 84u, 85u, 86u, 87u, 150u, 177u, 183u})
        EXPECT_EQ(b[i], 0) << "byte " << i;
    double date;
    std::memcpy(&date, &b[88], 8);  // little-endian host
    // Six in the morning is a quarter of a day, so 3 July 2024 (day 45476) at 6:00 is 45476.25.
    EXPECT_EQ(date, 45476.25);
    // 52 is the length of the second line, whose text starts at byte 97.
    EXPECT_EQ(b[96], 52);

    TByteReader in(b);
    THighScoreRecord back = ReadHighScoreRecord(in);
    EXPECT_EQ(back.score, -12);
    EXPECT_EQ(back.secondLine, "She was killed by ogre on 31 level of chaos dungeon.");
    EXPECT_EQ(back.date, 45476.25);
}

TEST(HighScoreDates, DaysSinceTheLastDaysOf1899)
{
    struct TCase {
        int y, m, d;
        double days;
        const char* text;
    };
    // Day 0 is 30/12/1899 and 1900 has no 29 February here: 1/1/1900 is day 2, and adding 31 days
    // of January and 28 of February gives 61 for 1/3/1900. Dates before day 0 count back as
    // negative days.
    const TCase cases[] = {
        {1899, 12, 30, 0, "30/12/1899"}, {1900, 1, 1, 2, "1/1/1900"},
        {1900, 3, 1, 61, "1/3/1900"},    {2000, 2, 29, 36585, "29/2/2000"},
        {2024, 7, 3, 45476, "3/7/2024"}, {1800, 1, 1, -36522, "1/1/1800"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DateTimeFromCivil(c.y, c.m, c.d), c.days) << c.text;
        // The fraction is the time of day, on either side of the first day.
        EXPECT_EQ(DateText(c.days >= 0 ? c.days + 0.99 : c.days - 0.99), c.text);
    }
    // Noon adds half a day to 45476.
    EXPECT_EQ(DateTimeFromCivil(2024, 7, 3, 12, 0, 0), 45476.5);
    // A value from a damaged file still prints a date.
    EXPECT_EQ(DateText(1e300), "31/12/9999");
    // A NaN date prints as day 0, the same text as a zero date.
    EXPECT_EQ(DateText(std::nan("")), "30/12/1899");
}

// Levels 0, 3, 12, 17 and 24 have texts of their own, while 7 and 31 take the numbered text; each
// text begins with a space so it can follow "killed by goblin" directly, as Record uses it.
TEST(HighScorePlaces, EveryLevelHasItsPlaceText)
{
    EXPECT_EQ(PlaceName(0), " in the Helia village");
    EXPECT_EQ(PlaceName(3), " on the ruins of Vestmoor");
    EXPECT_EQ(PlaceName(7), " on 7 level of chaos dungeon");
    EXPECT_EQ(PlaceName(12), " in very strange place");
    EXPECT_EQ(PlaceName(17), " in the dwarftown");
    EXPECT_EQ(PlaceName(24), " on chaos plane");
    EXPECT_EQ(PlaceName(31), " on 31 level of chaos dungeon");
}

// The table starts empty, so the first death writes a file of exactly one record and becomes entry
// 0.
TEST_F(HighScores, FirstDeathCreatesTheFileWithOneEntry)
{
    RecordHighScore(game.hiTable, game.frontend, "Grum, the Orc Fighter.", "He was killed by ogre" + PlaceName(31) + ".",
                    July3, 4711, files);
    EXPECT_TRUE(frontend.errors.empty());
    const std::vector<std::uint8_t> bytes = dir.Read("hiscore.dat");
    ASSERT_EQ(bytes.size(), 184u);
    EXPECT_EQ(ReadTable(bytes)[0],
              (THighScoreRecord{4711, "Grum, the Orc Fighter.",
                                "He was killed by ogre on 31 level of chaos dungeon.", July3}));
    EXPECT_EQ(game.hiTable.count, 1);
    EXPECT_EQ(game.hiTable.newIndex, 0);
    EXPECT_EQ(game.hiTable.scores[0], 4711);
    // The view's first line is the stored first line with " Died on " and the date added; with a
    // single entry it ends at the full stop, while entries of a longer table end with a full stop
    // and a space.
    EXPECT_EQ(game.hiTable.firstLines[0], "Grum, the Orc Fighter. Died on 3/7/2024.");
    EXPECT_EQ(game.hiTable.secondLines[0], "He was killed by ogre on 31 level of chaos dungeon.");
}

// Each death scores 100 more than the one before, so every new entry lands at index 0; the eighth
// pushes out the first, leaving 800 down to 200.
TEST_F(HighScores, EightRisingScoresKeepTheSevenBest)
{
    for (int i = 1; i <= 8; ++i) {
        // Hero i dies i days after July3, so Hero 8 dies on 11/7/2024 and Hero 2 on 5/7/2024.
        Record("Hero " + std::to_string(i), 100 * i, July3 + i);
        EXPECT_EQ(game.hiTable.newIndex, 0) << "death " << i;
    }
    const std::vector<THighScoreRecord> table = ReadTable(dir.Read("hiscore.dat"));
    ASSERT_EQ(table.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)].score, 800 - 100 * i);
        EXPECT_EQ(game.hiTable.scores[static_cast<std::size_t>(i)], 800 - 100 * i);
    }
    EXPECT_EQ(game.hiTable.count, 7);
    // A ranked table ends each date with a full stop and a space, each entry with its own date.
    EXPECT_EQ(game.hiTable.firstLines[0], "Hero 8 Died on 11/7/2024. ");
    EXPECT_EQ(game.hiTable.firstLines[6], "Hero 2 Died on 5/7/2024. ");
    EXPECT_EQ(game.hiTable.secondLines[6], "He was killed by goblin on 5 level of chaos dungeon.");
}

// Two stored entries score 50; the new 50 is placed above both, and the older equal scores keep
// their order below it.
TEST_F(HighScores, NewScoreGoesAboveOlderEqualScores)
{
    dir.Write("hiscore.dat", TableBytes({{90, "A", "a", 1}, {50, "B", "b", 2}, {50, "C", "c", 3},
                                         {10, "D", "d", 4}}));
    Record("New", 50);
    const std::vector<THighScoreRecord> table = ReadTable(dir.Read("hiscore.dat"));
    std::vector<std::string> order;
    for (const THighScoreRecord& r : table)
        order.push_back(r.firstLine);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "New", "B", "C", "D"}));
    EXPECT_EQ(game.hiTable.newIndex, 1);
    EXPECT_EQ(game.hiTable.count, 5);
    // B's stored date is 2, which prints as 1/1/1900.
    EXPECT_EQ(game.hiTable.firstLines[2], "B Died on 1/1/1900. ");
}

// Seven entries from 700 down to 100 fill the table; 5 ranks below the last, so nothing is written
// and the file keeps its exact bytes.
TEST_F(HighScores, ALowScoreLeavesAFullTableAsItWas)
{
    std::vector<THighScoreRecord> full;
    for (int i = 0; i < 7; ++i)
        full.push_back({700 - 100 * i, "Old " + std::to_string(i), "line", 40000.0 + i});
    const std::vector<std::uint8_t> bytes = TableBytes(full);
    dir.Write("hiscore.dat", bytes);
    Record("Weakling", 5);
    EXPECT_EQ(dir.Read("hiscore.dat"), bytes);
    EXPECT_EQ(game.hiTable.count, 7);
    // A newIndex equal to the count, 7 here, means the new death has no row of its own.
    EXPECT_EQ(game.hiTable.newIndex, 7);
    // Old 6 carries date 40006, which prints as 12/7/2009.
    EXPECT_EQ(game.hiTable.firstLines[6], "Old 6 Died on 12/7/2009. ");
}

// Ten records are stored but only the first eight are read: R0 to R7 with scores 100 to 93, so R8
// (92) and R9 (1000) never enter the ranking.
TEST_F(HighScores, AtMostEightStoredRecordsAreReadAndLinesAreCut)
{
    std::vector<THighScoreRecord> many;
    for (int i = 0; i < 10; ++i)
        many.push_back({i == 9 ? 1000 : 100 - i, "R" + std::to_string(i), "x", 1});
    dir.Write("hiscore.dat", TableBytes(many));
    // 95 ranks below 100, 99, 98, 97 and 96, so it lands at index 5, and its 100-character name is
    // stored cut to 80 characters.
    Record(std::string(100, 'L'), 95);
    const std::vector<THighScoreRecord> table = ReadTable(dir.Read("hiscore.dat"));
    // The eight records read plus the new one make nine; only the seven best are written back.
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[0].firstLine, "R0");  // record 9 (1000) was beyond the eighth
    EXPECT_EQ(table[5].firstLine, std::string(80, 'L'));
    EXPECT_EQ(game.hiTable.newIndex, 5);
}

TEST_F(HighScores, ATailPastTheEighthRecordIsIgnoredAndDropped)
{
    // Eight whole records and one stray byte: the byte lies beyond what is read.
    std::vector<THighScoreRecord> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back({800 - 100 * i, "Old " + std::to_string(i), "line", 40000.0});
    std::vector<std::uint8_t> bytes = TableBytes(eight);
    bytes.push_back(7);
    ASSERT_EQ(bytes.size(), 8u * 184u + 1u);
    dir.Write("hiscore.dat", bytes);
    // 650 ranks between 700 and 600 and lands at index 2; the seven kept then end with Old 5 at
    // 300.
    Record("Hero", 650);
    EXPECT_TRUE(frontend.errors.empty());
    const std::vector<std::uint8_t> rewritten = dir.Read("hiscore.dat");
    // The file is rewritten from the table alone, exactly seven records, so the stray byte is
    // gone.
    ASSERT_EQ(rewritten.size(), 7u * 184u);
    const std::vector<THighScoreRecord> table = ReadTable(rewritten);
    EXPECT_EQ(table[2].firstLine, "Hero");
    EXPECT_EQ(table[6].firstLine, "Old 5");
    EXPECT_EQ(game.hiTable.newIndex, 2);
}

TEST_F(HighScores, DamagedOrUnreadableFilesAreReportedAndLeftAlone)
{
    // A size that is no multiple of 184.
    std::vector<std::uint8_t> bytes = TableBytes({{300, "A", "a", 1}});
    bytes.push_back(7);
    dir.Write("hiscore.dat", bytes);
    // One record and a stray byte make 185 bytes, no multiple of 184, so the file is reported and
    // left as it was, and the view shows the new death alone.
    Record("Victim", 20);
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_NE(frontend.errors[0].find("hiscore.dat"), std::string::npos);
    EXPECT_EQ(dir.Read("hiscore.dat"), bytes);
    // The death screen still has the new entry.
    EXPECT_EQ(game.hiTable.count, 1);
    EXPECT_EQ(game.hiTable.newIndex, 0);
    EXPECT_EQ(game.hiTable.firstLines[0], "Victim Died on 3/7/2024.");

    // A name that cannot be read as a file.
    std::filesystem::remove(dir.File("hiscore.dat"));
    // A directory under the file's name makes reading fail with EISDIR; the error is reported as
    // the file name and the error text, and the directory stays.
    std::filesystem::create_directory(dir.File("hiscore.dat"));
    frontend.errors.clear();
    Record("Second", 30);
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_EQ(frontend.errors[0], std::string("hiscore.dat: ") + std::strerror(EISDIR));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("hiscore.dat")));
    // The view still shows the new death, 30, at the top.
    EXPECT_EQ(game.hiTable.scores[0], 30);
}

// The old table is read and the new score ranked, so the view holds two entries with 500 above
// 300, yet creating the new file fails with ENOSPC and the old file's bytes stay.
TEST_F(HighScores, AFailedWriteKeepsTheOldTable)
{
    const std::vector<std::uint8_t> bytes = TableBytes({{300, "A", "a", 1}});
    dir.Write("hiscore.dat", bytes);
    // The disk has no room for the new table.
    class TNoWrite : public TFileStore {
    public:
        using TFileStore::TFileStore;

    protected:
        // A negative errno in place of a descriptor reports the failed create; the expected
        // message is built from strerror of the same number.
        int CreateNew(const std::string&) override { return -ENOSPC; }
    } noRoom(dir.path.string());
    RecordHighScore(game.hiTable, game.frontend, "Late", "x", July3, 500, noRoom);
    ASSERT_EQ(frontend.errors.size(), 1u);
    EXPECT_EQ(frontend.errors[0], std::string("hiscore.dat: ") + std::strerror(ENOSPC));
    EXPECT_EQ(dir.Read("hiscore.dat"), bytes);
    EXPECT_EQ(game.hiTable.count, 2);
    EXPECT_EQ(game.hiTable.newIndex, 0);
}

// SetGameClock puts any TClock in place, and nullptr brings back the local clock; it is reset here
// while the local `fixed` still exists.
TEST(GameClockTest, ATestCanFixTheMoment)
{
    struct TFixedClock : TClock {
        double Now() const override { return 45476.75; }
    } fixed;
    SetGameClock(&fixed);
    EXPECT_EQ(GameClock().Now(), 45476.75);
    SetGameClock(nullptr);
    // The local clock tells a day of this century.
    EXPECT_GT(GameClock().Now(), DateTimeFromCivil(2020, 1, 1));
    EXPECT_LT(GameClock().Now(), DateTimeFromCivil(2100, 1, 1));
}

} // namespace
