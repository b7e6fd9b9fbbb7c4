// Saving and loading the whole game: the header, the 100 levels with their monsters and piles.
#include "persist/saved_game.h"

#include <array>

#include "base/byte_io.h"
#include "base/sinks.h"
#include "world/world.h"
#include "persist/file_store.h"

namespace {

// An item as the file holds it: what carries no value is zero, so two saves of the same game
// are the same bytes whatever stale data the empty slots held.
TItem StoredItem(const TItem& item)
{
    if (item.present == 0)
        return TItem{};
    TItem stored = item;
    if (stored.named == 0)
        stored.name.clear();
    switch (stored.sort) {
    case isWeapon:
        break;
    case isArmor:
        stored.Mod2 = stored.Dice1 = stored.Dice2 = 0;
        break;
    case isPotion:
    case isWand:
    case isSpecial:
        stored.value &= 0xFF;
        stored.Mod2 = stored.Dice1 = stored.Dice2 = 0;
        break;
    default:
        break;  // an unknown sort: nobody knows which numbers it uses, so all are kept
    }
    return stored;
}

TMonster StoredMonster(const TMonster& monster)
{
    if (monster.alive == 0)
        return TMonster{};
    TMonster stored = monster;
    stored.item = StoredItem(stored.item);
    if (stored.named == 0)
        stored.name.clear();
    return stored;
}

TItemPile StoredPile(const TItemPile& pile)
{
    if (pile.alive == 0)
        return TItemPile{};
    TItemPile stored = pile;
    for (TItem& item : stored.slots)
        item = StoredItem(item);
    return stored;
}

// Everything a file holds, read and checked before any of it reaches the game.
struct TLoadedGame {
    TPC pc;
    std::array<std::uint8_t, QuestCount> questStatus{};
    std::int32_t buildMark = 0;
    std::int32_t currentLevel = 0;
    std::uint8_t cheater = 0;
    std::vector<TLevel> levels;
};

// A monster or pile count that a whole game can hold; anything else is damage.
bool PlausibleCount(std::int32_t count)
{
    return count >= 0 && count <= MaxStoredRecords;
}

bool ReadStoredLevel(TByteReader& in, TLevel& level)
{
    TLevelCounts counts = ReadLevelBlock(in, level);
    return !in.Failed() && PlausibleCount(counts.monsters) && PlausibleCount(counts.piles) &&
           ReadLevelRecords(in, level, counts);
}

// The header after the two format bytes and every level; false when anything is missing or
// out of range.
bool ReadSavedGame(const std::vector<std::uint8_t>& bytes, TLoadedGame& loaded)
{
    TByteReader in(bytes);
    in.Skip(2);
    ReadPCFields(in, loaded.pc);
    for (std::uint8_t& status : loaded.questStatus)
        status = in.U8();
    ReadPCBackpack(in, loaded.pc);
    loaded.buildMark = in.I32();
    loaded.currentLevel = in.I32();
    loaded.cheater = in.U8();
    // The level the character stands on must be one of the dungeon's.
    if (in.Failed() || loaded.currentLevel < 0 || loaded.currentLevel >= LevelCount)
        return false;
    loaded.levels.resize(LevelCount);
    for (TLevel& level : loaded.levels) {
        if (!ReadStoredLevel(in, level))
            return false;
    }
    return true;
}

// Every check of a saved game's bytes, in the order Load Game makes them; null when `loaded`
// holds the game, else the refusal's text. `progress` hears how far it got.
template <typename TProgress>
const char* ParseSavedGame(const std::vector<std::uint8_t>& bytes, TLoadedGame& loaded, TProgress progress)
{
    if (bytes.size() < static_cast<std::size_t>(SaveHeaderSize) || bytes.size() > MaxSavedGameSize())
        return CantLoadText;
    progress(20);
    if (bytes[0] != SaveFormatByte1 || bytes[1] != SaveFormatByte2)
        return UnknownFormatText;
    if (!ReadSavedGame(bytes, loaded))
        return CantLoadText;
    return nullptr;
}

// Replaces the world with what was read.
void TakeLoaded(TLoadedGame& loaded, TWorld& world)
{
    world.pc = std::move(loaded.pc);
    for (int i = 0; i < QuestCount; ++i)
        world.quests[static_cast<std::size_t>(i)].status = loaded.questStatus[static_cast<std::size_t>(i)];
    world.dungeon.BuildMark = loaded.buildMark;
    world.dungeon.CurrentLevel = loaded.currentLevel;
    for (int i = 0; i < LevelCount; ++i)
        world.dungeon.Levels[static_cast<std::size_t>(i)] = std::move(loaded.levels[static_cast<std::size_t>(i)]);
    world.cheater = loaded.cheater;
}

bool RefuseLoad(TNotices& notices, const char* text)
{
    notices.ShowMsgBox(text, LoadErrorCaption, mbOk);
    notices.SetProgress(-1);
    return false;
}

} // namespace

std::uint64_t MaxSavedGameSize()
{
    return SaveHeaderSize + std::uint64_t{LevelCount} *
                                (LevelBlockSize + std::uint64_t{MaxStoredRecords} * (MonsterRecordSize + PileRecordSize));
}

std::vector<std::uint8_t> SavedGameBytes(const TWorld& world)
{
    std::size_t size = SaveHeaderSize + std::size_t{LevelCount} * LevelBlockSize;
    for (const TLevel& level : world.dungeon.Levels)
        size += level.Monsters.size() * MonsterRecordSize + level.Piles.size() * PileRecordSize;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    TByteWriter out(bytes);

    out.U8(SaveFormatByte1);
    out.U8(SaveFormatByte2);
    TPC pc = world.pc;
    for (TItem& item : pc.backpack)
        item = StoredItem(item);
    WritePCFields(out, pc);
    for (const TQuest& quest : world.quests)
        out.U8(quest.status);  // the titles are the game's own and are not stored
    WritePCBackpack(out, pc);
    out.I32(world.dungeon.BuildMark);
    out.I32(world.dungeon.CurrentLevel);
    out.U8(world.cheater);

    for (const TLevel& level : world.dungeon.Levels) {
        WriteLevelBlock(out, level);
        for (const TMonster& monster : level.Monsters)
            WriteMonster(out, StoredMonster(monster));
        for (const TItemPile& pile : level.Piles)
            WritePile(out, StoredPile(pile));
    }
    return bytes;
}

bool ReadSavedGameBytes(const std::vector<std::uint8_t>& bytes, TWorld& world)
{
    TLoadedGame loaded;
    loaded.pc = world.pc;
    if (ParseSavedGame(bytes, loaded, [](int) {}))
        return false;
    TakeLoaded(loaded, world);
    return true;
}

bool SaveGame(const TWorld& world, TNotices& notices, TFileStore& files)
{
    notices.SetProgress(0);
    std::string error;
    bool saved = files.ReplaceWhole(SavedGameFileName, SavedGameBytes(world), error);
    if (saved)
        notices.SetProgress(100);
    notices.SetProgress(-1);
    if (!saved)
        notices.ReportError(error);
    return saved;
}

bool SaveGame(const TWorld& world, TNotices& notices)
{
    TFileStore files;
    return SaveGame(world, notices, files);
}

bool LoadGame(TWorld& world, TNotices& notices, TFileStore& files)
{
    notices.SetProgress(0);
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (files.ReadWhole(SavedGameFileName, bytes, error)) {
    case TReadStatus::rsOk: break;
    case TReadStatus::rsMissing:
    case TReadStatus::rsCannotOpen: return RefuseLoad(notices, NoSavedGameText);
    case TReadStatus::rsReadError: return RefuseLoad(notices, CantLoadText);
    }
    notices.SetProgress(5);
    TLoadedGame loaded;
    loaded.pc = world.pc;  // every field the header holds is overwritten
    if (const char* refusal = ParseSavedGame(bytes, loaded, [&notices](int percent) { notices.SetProgress(percent); }))
        return RefuseLoad(notices, refusal);

    // Everything was read and checked: only now does the running game change.
    TakeLoaded(loaded, world);
    notices.SetProgress(100);
    notices.SetProgress(-1);
    return true;
}

const char* CheckSavedGame(const std::vector<std::uint8_t>& bytes)
{
    TLoadedGame loaded;
    return ParseSavedGame(bytes, loaded, [](int) {});
}

bool PutSavedGame(std::uint64_t size, const std::function<std::vector<std::uint8_t>()>& read,
                  TNotices& notices, TFileStore& files)
{
    if (size > MaxSavedGameSize()) {
        notices.ShowMsgBox(CantLoadText, LoadErrorCaption, mbOk);
        return false;
    }
    const std::vector<std::uint8_t> bytes = read();
    if (const char* refusal = CheckSavedGame(bytes)) {
        notices.ShowMsgBox(refusal, LoadErrorCaption, mbOk);
        return false;
    }
    std::string error;
    if (!files.ReplaceWhole(SavedGameFileName, bytes, error)) {
        notices.ReportError(error);
        return false;
    }
    return true;
}

bool LoadGame(TWorld& world, TNotices& notices)
{
    TFileStore files;
    return LoadGame(world, notices, files);
}
