// Defeating a monster by other means than a blow: the melee rules credit and kill it.
#include "game/monster_defeat.h"

#include "world/level_monsters.h"
#include "world/world.h"

void DefeatMonster(TPlay& play, int slot, TDefeatMessage message)
{
    TLevel& level = play.level();
    if (!IsLiveMonster(level, slot))
        return;
    // TODO: connect the melee rules of creatures/combat.h here once they are in: GainExperience
    // for the slot; for dmKill the kill message, for dmHitAndKill the hit-and-kill message;
    // play.map.DrawStatus(); KillMonster for the slot. Until then the monster only dies.
    (void)message;
    TMonster& monster = level.Monsters[static_cast<std::size_t>(slot)];
    monster.alive = 0;
    play.map.DrawMonster(monster, false);
    play.map.DrawStatus();
}
