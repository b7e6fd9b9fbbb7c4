// Recording a death in the high-score file and filling the high-score view.
#include "persist/high_scores.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/byte_io.h"
#include "base/sinks.h"
#include "persist/hi_table.h"
#include "persist/file_store.h"
#include "persist/game_clock.h"

namespace {

// Both lines are cut to HighScoreLineLength before the record is built, so a record that comes
// from here already fits the stored form. The braces fill score, firstLine, secondLine and date in
// the order THighScoreRecord declares them.
THighScoreRecord NewRecord(const std::string& firstLine, const std::string& secondLine,
                           double date, std::int32_t score)
{
    return {score, CutShortString(firstLine, HighScoreLineLength),
            CutShortString(secondLine, HighScoreLineLength), date};
}

// The view of a table. The view of a lone first entry ends its date with "."; a ranked table
// ends every date with ". ".
void FillView(THiTable& view, const std::vector<THighScoreRecord>& entries, int newIndex,
              const char* dateEnd)
{
    // Resetting the whole view first means slots past the new count hold no text or score left
    // from an earlier fill.
    view = THiTable{};
    // The count is capped at HighScoresKept (7), not at HiTableSize, so at most seven of the ten
    // slots are ever filled.
    view.count = static_cast<std::int32_t>(std::min<std::size_t>(entries.size(), HighScoresKept));
    view.newIndex = newIndex;
    for (int i = 0; i < view.count; ++i) {
        const THighScoreRecord& entry = entries[static_cast<std::size_t>(i)];
        view.scores[static_cast<std::size_t>(i)] = entry.score;
        // An entry with date 45476.0 and dateEnd ". " gets a first line ending in " Died on
        // 3/7/2024. ".
        view.firstLines[static_cast<std::size_t>(i)] =
            entry.firstLine + " Died on " + DateText(entry.date) + dateEnd;
        view.secondLines[static_cast<std::size_t>(i)] = entry.secondLine;
    }
}

// Each record takes exactly HighScoreRecordSize bytes, so the reserve is the final size and the
// file length is a multiple of 184.
std::vector<std::uint8_t> TableBytes(const std::vector<THighScoreRecord>& entries)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(entries.size() * HighScoreRecordSize);
    TByteWriter out(bytes);
    for (const THighScoreRecord& entry : entries)
        WriteHighScoreRecord(out, entry);
    return bytes;
}

} // namespace

// The layout is 4 + 81 + 3 + 8 + 81 + 7 = 184 bytes, with the date at offset 88.
// ReadHighScoreRecord must read the fields in this same order.
void WriteHighScoreRecord(TByteWriter& out, const THighScoreRecord& record)
{
    out.I32(record.score);
    out.ShortString(record.firstLine, HighScoreLineLength);
    out.Zeros(3);
    out.F64(record.date);
    out.ShortString(record.secondLine, HighScoreLineLength);
    out.Zeros(7);
}

THighScoreRecord ReadHighScoreRecord(TByteReader& in)
{
    THighScoreRecord record;
    record.score = in.I32();
    record.firstLine = in.ShortString(HighScoreLineLength);
    in.Skip(3);
    record.date = in.F64();
    record.secondLine = in.ShortString(HighScoreLineLength);
    in.Skip(7);
    return record;
}

// This is a selection sort that tracks where the new entry goes. Only a strictly higher score
// replaces best, so equal scores keep their order. For example, [50 new, 80, 50, 30] swaps 80 to
// the front, which leaves the new 50 at index 1 ahead of the old 50, and the function returns 1.
int RankHighScores(std::vector<THighScoreRecord>& entries)
{
    int newPosition = 0;
    const int n = static_cast<int>(entries.size());
    for (int i = 0; i < n; ++i) {
        int best = i;
        for (int m = i + 1; m < n; ++m) {
            if (entries[static_cast<std::size_t>(m)].score > entries[static_cast<std::size_t>(best)].score)
                best = m;
        }
        if (best == i)
            continue;
        std::swap(entries[static_cast<std::size_t>(i)], entries[static_cast<std::size_t>(best)]);
        // A swap moves the new entry only when it sits at i or at best, and the two branches
        // follow it to the other slot.
        if (newPosition == i)
            newPosition = best;
        else if (newPosition == best)
            newPosition = i;
    }
    return newPosition;
}

void RecordHighScore(THiTable& view, TNotices& notices, const std::string& firstLine, const std::string& secondLine,
                     double date, std::int32_t score, TFileStore& files)
{
    // The new entry goes in at index 0 because RankHighScores expects it there.
    std::vector<THighScoreRecord> entries{NewRecord(firstLine, secondLine, date, score)};
    std::vector<std::uint8_t> bytes;
    std::string error;

    switch (files.ReadWhole(HighScoreFileName, bytes, error)) {
    case TReadStatus::rsMissing:
        // The first death: a new file with the one entry.
        FillView(view, entries, 0, ".");
        if (!files.ReplaceWhole(HighScoreFileName, TableBytes(entries), error))
            notices.ReportError(error);
        return;
    case TReadStatus::rsCannotOpen:
    case TReadStatus::rsReadError:
        // The old table may still be worth something: leave it and show the new entry alone.
        FillView(view, entries, 0, ".");
        notices.ReportError(error);
        return;
    case TReadStatus::rsOk:
        break;
    }
    // Only the first eight records are read, so only a cut among them makes the file unreadable.
    const std::size_t readBytes = static_cast<std::size_t>(HighScoresRead) * HighScoreRecordSize;
    // Only a file shorter than eight records is refused for a ragged length. A file of 1000 bytes
    // (1000 % 184 = 80) is refused, while a file of 2000 bytes is read and its tail is ignored.
    if (bytes.size() < readBytes && bytes.size() % HighScoreRecordSize != 0) {
        FillView(view, entries, 0, ".");
        notices.ReportError(std::string(HighScoreFileName) + ": " + std::strerror(EIO) +
                                  " (its size is not a multiple of " +
                                  std::to_string(HighScoreRecordSize) + " bytes)");
        return;
    }

    TByteReader in(bytes);
    // For the file of 2000 bytes, 2000 / 184 = 10 records, so the count is capped to 8.
    const std::size_t stored = std::min<std::size_t>(bytes.size() / HighScoreRecordSize, HighScoresRead);
    for (std::size_t i = 0; i < stored; ++i)
        entries.push_back(ReadHighScoreRecord(in));
    // The index is taken before the cut. If up to nine entries are ranked and the new one lands
    // below the seventh, view.newIndex is 7 or 8, past view.count.
    const int newIndex = RankHighScores(entries);
    if (entries.size() > static_cast<std::size_t>(HighScoresKept))
        entries.resize(HighScoresKept);
    FillView(view, entries, newIndex, ". ");
    // The rewrite keeps at most seven records, so any eighth record that was read is dropped from
    // the file.
    if (!files.ReplaceWhole(HighScoreFileName, TableBytes(entries), error))
        notices.ReportError(error);
}

// This overload uses a default-constructed TFileStore.
void RecordHighScore(THiTable& view, TNotices& notices, const std::string& firstLine, const std::string& secondLine,
                     double date, std::int32_t score)
{
    TFileStore files;
    RecordHighScore(view, notices, firstLine, secondLine, date, score, files);
}
