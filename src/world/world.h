// The saved world: exactly what the saved game stores — the character, the dungeon with its
// build mark and current level, the quests and the cheater flag. The game shell (screen, menu,
// mode, messages, settings, music) lives around it in TGame; rules that change the world take
// the world, or only the part of it they use.
#pragma once

#include <cstdint>

#include "creatures/pc.h"
#include "world/dungeon.h"
#include "world/quests.h"

struct TWorld {
    TPC pc;
    TDungeon dungeon;
    TQuests quests = InitialQuests();
    std::uint8_t cheater = 0;

    // A new game's world: the character, the quests, the dungeon and the cheater flag reset.
    void Reset();

    TLevel& CurrentLevel() { return dungeon.Current(); }
    const TLevel& CurrentLevel() const { return dungeon.Current(); }
};

// How a rule that changes the map during play shows the change: the game draws into its
// screen, tests record or ignore it.
class TMapSink {
public:
    virtual ~TMapSink() = default;
    // Draws the monster (show) or what lies under it (hide), only when its cell is visible.
    virtual void DrawMonster(const TMonster& monster, bool show) = 0;
};

// A map sink that draws nothing: for building levels nobody looks at yet, and for tests.
class TNoMapDrawing : public TMapSink {
public:
    void DrawMonster(const TMonster&, bool) override {}
};
