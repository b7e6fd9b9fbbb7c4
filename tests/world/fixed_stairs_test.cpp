// On foot, as the character moves (eight directions, through doors, never through walls, water,
// trees or mountains, no digging on fixed levels), every fixed level joins its stairs; the
// wizard's hoard lies where no path reaches it, as the maps have it.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "base/random.h"
#include "game/turn.h"
#include "world/fixed_levels.h"
#include "world/world.h"

namespace {

// Whether the character can walk from one cell of the current level to another; creatures
// are taken as beaten, only the cells count.
bool Joined(TWorld world, int level, int fromX, int fromY, int toX, int toY)
{
    world.dungeon.CurrentLevel = level;
    for (TMonster& m : world.dungeon.Current().Monsters)
        m.alive = 0;
    std::array<bool, MapColumns * MapRows> seen{};
    std::deque<std::pair<int, int>> open{{fromX, fromY}};
    seen[static_cast<std::size_t>(fromX * MapRows + fromY)] = true;
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        if (x == toX && y == toY)
            return true;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = x + dx, ny = y + dy;
                const int target = CharacterMoveTarget(world, nx, ny);
                if (target != ctMove && target != ctDoor)
                    continue;
                bool& cell = seen[static_cast<std::size_t>(nx * MapRows + ny)];
                if (!cell) {
                    cell = true;
                    open.emplace_back(nx, ny);
                }
            }
    }
    return false;
}

TEST(FixedLevels, OnFootEveryFixedLevelJoinsItsStairs)
{
    TWorld world;
    world.Reset();
    TSeededRandom random(2026);
    BuildFixedLevels(world, random);
    OpenWizardStairs(world.dungeon);
    for (int level : {VillageLevel, RuinsLevel, WizardLevel, HallLevel, DwarfTownLevel, SpiralLevel, ChaosPlaneLevel}) {
        const TLevel& l = world.dungeon.Levels[static_cast<std::size_t>(level)];
        const bool up = l.UpStairX != 0 || l.UpStairY != 0;
        const bool down = l.DownStairX != 0 || l.DownStairY != 0;
        EXPECT_TRUE(up || down) << "level " << level << " has no stairs";
        if (up && down) {
            EXPECT_TRUE(Joined(world, level, l.UpStairX, l.UpStairY, l.DownStairX, l.DownStairY)) << "level " << level;
        }
    }
    const TLevel& wizard = world.dungeon.Levels[WizardLevel];
    EXPECT_FALSE(Joined(world, WizardLevel, wizard.UpStairX, wizard.UpStairY, 16, 8)) << "the wizard's hoard";
}

} // namespace
