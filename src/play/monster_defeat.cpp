// Defeating a monster by other means than a blow: the melee rules credit and kill it.
#include "play/monster_defeat.h"

#include <string>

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
    // A creature that is neither male nor female gets no message, as in melee.
    std::string text;
    if (message == TDefeatMessage::dmKill)
        text = MeleeMessage(monster, meKill);
    else if (message == TDefeatMessage::dmHitAndKill)
        text = MeleeMessage(monster, meHitAndKill);
    if (!text.empty())
        play.AddMessage(text);
    play.map.DrawStatus();
    KillMonster(play, monster);
}
