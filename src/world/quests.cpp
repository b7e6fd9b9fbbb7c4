// Quest titles of a new game.
#include "world/quests.h"

TQuests InitialQuests()
{
    TQuests quests;
    quests[0].title = "Village elder asked you to find Torumak, the great wizard.";
    quests[1].title = "Paulina asked you to locate her beloved husband Erik Deerhorn.";
    return quests;
}
