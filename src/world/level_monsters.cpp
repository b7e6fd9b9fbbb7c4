// Operations on a level's monster array.
#include "world/level_monsters.h"

#include <cstdlib>

#include "world/dungeon.h"
#include "world/level_piles.h"
#include "world/world.h"

namespace {

const TMonster* LiveSlot(const TLevel& level, int slot)
{
    // Negative indices and indices past the end are treated like free slots. The accessors below
    // rely on this and return their empty values instead of reading outside the array.
    if (slot < 0 || slot >= static_cast<int>(level.Monsters.size()))
        return nullptr;
    const TMonster& monster = level.Monsters[static_cast<std::size_t>(slot)];
    return monster.alive != 0 ? &monster : nullptr;
}

TMonster* LiveSlot(TLevel& level, int slot)
{
    // This reuses the const lookup. The const_cast only gives back the write access that the
    // caller's level already has.
    return const_cast<TMonster*>(LiveSlot(static_cast<const TLevel&>(level), slot));
}

} // namespace

int LiveMonsterCount(const TLevel& level)
{
    int count = 0;
    for (const TMonster& m : level.Monsters)
        count += m.alive != 0 ? 1 : 0;
    return count;
}

int MonsterAt(const TLevel& level, int x, int y)
{
    for (std::size_t i = 0; i < level.Monsters.size(); ++i) {
        const TMonster& m = level.Monsters[i];
        // Free slots keep their old coordinates, so the alive test stops a dead monster from being
        // reported.
        if (m.alive != 0 && m.column == x && m.row == y)
            return static_cast<int>(i);
    }
    return -1;
}

bool IsLiveMonster(const TLevel& level, int slot)
{
    return LiveSlot(level, slot) != nullptr;
}

std::uint8_t MonsterAttitude(const TLevel& level, int slot)
{
    const TMonster* m = LiveSlot(level, slot);
    return m ? m->attitude : NoAttitude;
}

std::string MonsterName(const TLevel& level, int slot)
{
    const TMonster* m = LiveSlot(level, slot);
    // A living monster whose named flag is anything other than 1 gives an empty name.
    return m && m->named == 1 ? m->name : std::string();
}

void SetMonsterAttitude(TLevel& level, int slot, std::uint8_t attitude, std::uint8_t movementMode)
{
    if (TMonster* m = LiveSlot(level, slot)) {
        m->attitude = attitude;
        m->movementMode = movementMode;
    }
}

void GiveMonsterItem(TLevel& level, int slot, const TItem& item)
{
    if (TMonster* m = LiveSlot(level, slot))
        m->item = item;
}

void CompactMonsters(TLevel& level)
{
    std::vector<TMonster>& monsters = level.Monsters;
    bool anyFree = false;
    // Marks whether any slot is free.
    for (const TMonster& m : monsters)
        anyFree = anyFree || m.alive == 0;
    // Without a free slot, shrinking would drop a living monster: leave the array alone.
    if (!anyFree)
        return;
    const std::size_t count = monsters.size();
    // Each free slot takes the next living monster further on, and that monster's old slot becomes
    // the new gap. For example, [A, -, B, C] becomes [A, B, -, C] and then [A, B, C, -]. At the
    // end the last slot is always free.
    for (std::size_t i = 0; i < count; ++i) {
        if (monsters[i].alive != 0)
            continue;
        std::size_t j = i;
        while (j < count && monsters[j].alive == 0)
            ++j;
        if (j == count)
            break;
        // Only the alive flag of the old slot is cleared: the saved game stores free slots
        // with whatever bytes they held.
        monsters[i] = monsters[j];
        monsters[j].alive = 0;
    }
    // Only one slot is removed, even if several were free.
    monsters.pop_back();
}

int FindShopkeeper(const TLevel& level, int column, int row)
{
    for (std::size_t i = 0; i < level.Monsters.size(); ++i) {
        const TMonster& m = level.Monsters[i];
        if (m.alive == 0 || (m.kind != mkShopkeeper && m.kind != mkHalfElvenHealer))
            continue;
        // The search area is a box of 21 columns by 11 rows centred on the cell. The lowest slot
        // inside it wins.
        if (std::abs(m.column - column) <= 10 && std::abs(m.row - row) <= 5)
            return static_cast<int>(i);
    }
    return -1;
}

std::string MonsterNameText(const TLevel& level, int slot)
{
    const TMonster* m = LiveSlot(level, slot);
    return m ? MonsterNameText(*m) : std::string();
}

std::string MonsterLookText(const TLevel& level, int slot)
{
    const TMonster* m = LiveSlot(level, slot);
    return m ? MonsterLookText(*m) : std::string();
}

std::string MonsterSpeedText(const TLevel& level, int slot)
{
    const TMonster* m = LiveSlot(level, slot);
    return m ? MonsterSpeedText(*m) : std::string();
}

std::string MonsterStatsText(const TLevel& level, int slot)
{
    const TMonster* m = LiveSlot(level, slot);
    return m ? MonsterStatsText(*m) : std::string();
}

void RemoveMonster(TPlay& play, int slot, bool dropItem, const std::string& message)
{
    TLevel& level = play.level();
    if (!IsLiveMonster(level, slot))
        return;
    TMonster& monster = level.Monsters[static_cast<std::size_t>(slot)];
    // Clearing alive first makes LiveSlot-based lookups during the redraw treat this slot as
    // empty.
    monster.alive = 0;
    play.map.DrawMonster(monster, false);
    // The item is dropped before compaction, because CompactMonsters may overwrite this slot or
    // remove it, and monster would then refer to another entry or to none.
    if (dropItem && monster.item.present == 1)
        AddItemAt(level, monster.column, monster.row, monster.item);
    play.map.DrawMap();
    // Compaction comes after the last use of monster, since moving entries and pop_back change
    // what that reference points at.
    CompactMonsters(level);
    play.AddMessage(message);
}
