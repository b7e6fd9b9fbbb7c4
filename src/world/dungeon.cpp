// The dungeon and its levels: cell access, the reset for a new game, place names and the
// level's stored form.
#include "world/dungeon.h"

#include <algorithm>

#include "base/byte_io.h"

namespace {

// Column-major order with no bounds test of its own; callers check OnMap first. Example: (2, 4) is
// 2 * 25 + 4 = 54, and (79, 24) is 1999, the last of the 2000 cells.
std::size_t TileIndex(int x, int y)
{
    return static_cast<std::size_t>(x * MapRows + y);
}

// Sizes an array to a stored count and reads that many records; fails, without allocating or
// reading any record, when the rest of the input cannot hold them.
template <typename Record, typename ReadRecord>
bool ReadRecords(TByteReader& in, std::vector<Record>& records, std::int32_t count,
                 std::size_t recordSize, ReadRecord readRecord)
{
    // A negative stored count becomes zero records, so the array is emptied instead of being sized
    // from a huge unsigned value.
    std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // Dividing the bytes left by the record size, instead of multiplying the count by it, keeps a
    // large count from overflowing. Example: with 100 bytes left and 40-byte records, at most 2
    // records fit, so a count of 3 fails here.
    if (in.Remaining() / recordSize < wanted) {
        in.Skip(in.Remaining() + 1);  // marks the reader as failed
        return false;
    }
    records.resize(wanted);
    for (Record& record : records)
        record = readRecord(in);
    // False when any record read ran past the end of the input, even though the array was already
    // resized.
    return !in.Failed();
}

}  // namespace

TTile& TLevel::Tile(int x, int y)
{
    if (!OnMap(x, y)) {
        // One scratch tile per thread, zeroed on every call, so a write through an earlier off-map
        // reference is gone by the next call.
        static thread_local TTile outside;
        outside = TTile{};
        return outside;
    }
    return Tiles[TileIndex(x, y)];
}

const TTile& TLevel::Tile(int x, int y) const
{
    if (!OnMap(x, y)) {
        // The const overload shares one zero tile that can never be written.
        static const TTile outside;
        return outside;
    }
    return Tiles[TileIndex(x, y)];
}

void TLevel::Reset()
{
    Monsters.clear();
    Piles.clear();
    NoSpawn = 0;
    Built = 0;
    FixedMap = 0;
    Diggable = 0;
    Tiles.fill(TTile{});
}

TLevel& TDungeon::Current()
{
    // The index is clamped rather than trusted: CurrentLevel -3 gives level 0, and 150 gives level
    // 99.
    return Levels[static_cast<std::size_t>(std::clamp(CurrentLevel, 0, LevelCount - 1))];
}

const TLevel& TDungeon::Current() const
{
    return Levels[static_cast<std::size_t>(std::clamp(CurrentLevel, 0, LevelCount - 1))];
}

void TDungeon::Reset()
{
    BuildMark = 0;
    CurrentLevel = 0;
    for (TLevel& level : Levels)
        level.Reset();
}

std::string PlaceName(int level)
{
    switch (level) {
    case VillageLevel: return std::string(" in the ") + PlaceNames[0];
    case RuinsLevel: return std::string(" on the ") + PlaceNames[1];
    case HallLevel: return std::string(" in ") + PlaceNames[2];
    case DwarfTownLevel: return std::string(" in the ") + PlaceNames[3];
    case ChaosPlaneLevel: return std::string(" on ") + PlaceNames[4];
    }
    // Every level without a fixed place name uses its number, e.g. level 7 gives " on 7 level of
    // chaos dungeon".
    return " on " + std::to_string(level) + " level of chaos dungeon";
}

void WriteLevelBlock(TByteWriter& out, const TLevel& level)
{
    // Both counts include free slots, matching WriteLevel, which writes every slot after the
    // block.
    out.I32(level.MonsterCount());
    out.I32(level.PileCount());
    // Three bytes per tile in array order: 2000 * 3 = 6000 bytes. With the 8 count bytes and the 8
    // flag and stair bytes this makes the 6016-byte block.
    for (const TTile& tile : level.Tiles) {
        out.U8(static_cast<std::uint8_t>(tile.Glyph));
        out.U8(tile.Colour);
        out.U8(tile.Known);
    }
    out.U8(level.NoSpawn);
    out.U8(level.Built);
    out.U8(level.FixedMap);
    out.U8(level.Diggable);
    out.U8(level.UpStairX);
    out.U8(level.UpStairY);
    out.U8(level.DownStairX);
    out.U8(level.DownStairY);
}

TLevelCounts ReadLevelBlock(TByteReader& in, TLevel& level)
{
    TLevelCounts counts;
    // The whole block's size is checked before any byte is read, so a short input never leaves the
    // tiles half overwritten.
    if (in.Remaining() < static_cast<std::size_t>(LevelBlockSize)) {
        in.Skip(in.Remaining() + 1);  // a short block changes nothing in the level
        return counts;
    }
    // The counts are returned, not applied: the arrays keep their old slots until ReadLevelRecords
    // sizes them.
    counts.monsters = in.I32();
    counts.piles = in.I32();
    for (TTile& tile : level.Tiles) {
        tile.Glyph = static_cast<char>(in.U8());
        tile.Colour = in.U8();
        tile.Known = in.U8();
    }
    level.NoSpawn = in.U8();
    level.Built = in.U8();
    level.FixedMap = in.U8();
    level.Diggable = in.U8();
    level.UpStairX = in.U8();
    level.UpStairY = in.U8();
    level.DownStairX = in.U8();
    level.DownStairY = in.U8();
    return counts;
}

void WriteLevel(TByteWriter& out, const TLevel& level)
{
    WriteLevelBlock(out, level);
    for (const TMonster& monster : level.Monsters)
        WriteMonster(out, monster);
    for (const TItemPile& pile : level.Piles)
        WritePile(out, pile);
}

bool ReadLevelRecords(TByteReader& in, TLevel& level, const TLevelCounts& counts)
{
    // Monsters come before piles, in the order WriteLevel writes them. A failed monster read
    // returns before the pile array is touched.
    if (!ReadRecords(in, level.Monsters, counts.monsters, MonsterRecordSize, ReadMonster))
        return false;
    return ReadRecords(in, level.Piles, counts.piles, PileRecordSize, ReadPile);
}

bool ReadLevel(TByteReader& in, TLevel& level)
{
    TLevelCounts counts = ReadLevelBlock(in, level);
    // When the block fails, the records are never read and the arrays stay as they were.
    return !in.Failed() && ReadLevelRecords(in, level, counts);
}
