// The saved world: exactly what the saved game stores — the character, the dungeon with its
// build mark and current level, the quests and the cheater flag. The game shell (screen, menu,
// mode, messages, settings, music) lives around it in TGame; rules that change the world take
// the world, or only the part of it they use.
#pragma once

#include <cstdint>

#include "base/random.h"
#include "base/sinks.h"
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
    // One cell as the character sees it (monster, item or tile); nothing on its own cell.
    virtual void DrawCell(int x, int y) = 0;
    // The first item on the cell, else its tile, without a visibility test.
    virtual void RedrawFloor(int x, int y) = 0;
    // The character at its cell, then what it sees from there.
    virtual void DrawCharacter() = 0;
    // The whole map as the character remembers and sees it (piles, monsters, character).
    virtual void DrawMap() = 0;
    // The two status rows.
    virtual void DrawStatus() = 0;
};

// A map sink that draws nothing: for building levels nobody looks at yet, and for tests.
class TNoMapDrawing : public TMapSink {
public:
    void DrawMonster(const TMonster&, bool) override {}
    void DrawCell(int, int) override {}
    void RedrawFloor(int, int) override {}
    void DrawCharacter() override {}
    void DrawMap() override {}
    void DrawStatus() override {}
};

// What a rule of play reaches: the world, the chances, and the sinks through which the player
// reads, sees and hears what happens and answers questions. The game hands one out
// (TGame::Play); tests build one from fakes.
struct TPlay {
    TWorld& world;
    TRandom& random;
    TMessageSink& messages;
    TMapSink& map;
    TMusicSink& music;
    TNotices& notices;

    TPC& pc() const { return world.pc; }
    TLevel& level() const { return world.dungeon.Current(); }
    int Random(int n) const { return random.Random(n); }
    void AddMessage(const std::string& text) const { messages.AddMessage(text); }
};
