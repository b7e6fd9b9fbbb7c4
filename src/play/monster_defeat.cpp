// Defeating a monster by other means than a blow: the melee rules credit and kill it.
#include "play/monster_defeat.h"

#include "play/combat.h"
#include "world/level_monsters.h"
#include "world/world.h"

void DefeatMonster(TPlay& play, int slot, TDefeatMessage message)
{
    TLevel& level = play.level();
    if (!IsLiveMonster(level, slot))
        return;
    TMonster& monster = level.Monsters[static_cast<std::size_t>(slot)];
    GainExperience(play, monster);
    if (message == TDefeatMessage::dmKill)
        play.AddMessage(MeleeMessage(monster, meKill));
    else if (message == TDefeatMessage::dmHitAndKill)
        play.AddMessage(MeleeMessage(monster, meHitAndKill));
    play.map.DrawStatus();
    KillMonster(play, monster);
}
