// The saved world's reset for a new game.
#include "world/world.h"

void TWorld::Reset()
{
    pc.Reset();
    quests = InitialQuests();
    dungeon.Reset();
    cheater = 0;
}
