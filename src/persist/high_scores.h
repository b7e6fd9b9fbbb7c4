// The high-score table: "hiscore.dat" in the working directory keeps the best seven deaths as
// 184-byte records, best first, and every death fills the game's high-score view, which the
// death screen shows. Ties go to the newer death.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TByteReader;
class TByteWriter;
class TFileStore;
class TNotices;
struct THiTable;

inline constexpr const char* HighScoreFileName = "hiscore.dat";
constexpr int HighScoreRecordSize = 184;
constexpr int HighScoresKept = 7;
// Records read from an existing file; any beyond are dropped when the file is rewritten.
constexpr int HighScoresRead = 8;
constexpr int HighScoreLineLength = 80;

struct THighScoreRecord {
    std::int32_t score = 0;
    std::string firstLine;   // at most 80 characters
    std::string secondLine;  // at most 80 characters
    double date = 0.0;       // days since 30 December 1899, the fraction the time of day

    bool operator==(const THighScoreRecord&) const = default;
};

// The stored form: score, first line (length byte and 80 characters), 3 zero bytes, the date
// as a 64-bit float, second line, 7 zero bytes. Longer lines are written cut.
void WriteHighScoreRecord(TByteWriter& out, const THighScoreRecord& record);
THighScoreRecord ReadHighScoreRecord(TByteReader& in);

// Sorts the entries by score, highest first, by repeatedly taking the first highest of the rest
// to the front. The entry at position 0 is the new one; returns where it ends. Because it
// starts in front of stored entries that are already in order, it ends above every older entry
// with the same score.
int RankHighScores(std::vector<THighScoreRecord>& entries);

// Records a death: adds the entry to "hiscore.dat", keeps the best seven and fills the game's
// high-score view (new index 7 when the entry did not make the list). `date` is the moment of
// death, usually GameClock().Now(). A file that cannot be read or whose size is no multiple of
// 184 is reported through the frontend's error handler and left as it is, and so is a write
// error; the view then shows what is known, so the death screen always has its entry.
void RecordHighScore(THiTable& view, TNotices& notices, const std::string& firstLine, const std::string& secondLine,
                     double date, std::int32_t score, TFileStore& files);
void RecordHighScore(THiTable& view, TNotices& notices, const std::string& firstLine, const std::string& secondLine,
                     double date, std::int32_t score);  // in the working directory
