// A world to play in without the game shell: the rules get a TPlay made of a scripted
// frontend (for questions), a recording message sink, a map sink that counts status redraws,
// and a scripted random source. The character stands on (40, 10) of level 0, on plain floor.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripted_frontend.h"
#include "scripted_random.h"
#include "world/dungeon.h"
#include "world/world.h"

struct TRecordedMessages : TMessageSink {
    std::vector<std::string> lines;
    void AddMessage(const std::string& text) override { lines.push_back(text); }
};

struct TCountingMap : TNoMapDrawing {
    int statusDraws = 0;
    void DrawStatus() override { ++statusDraws; }
};

struct TSilence : TMusicSink {
    void PlayMusic(std::string_view, bool) override {}
    void PlayLevelMusic() override {}
};

struct TPlayFixture : ::testing::Test {
    TWorld world;
    TScriptedFrontend frontend;
    TScriptedRandom random;
    TRecordedMessages messages;
    TCountingMap map;
    TSilence music;

    static constexpr int X = 40;
    static constexpr int Y = 10;

    TPlayFixture()
    {
        world.Reset();
        world.pc.SetPosition(X, Y);
        world.pc.SetQuality(qlMaxHitPoints, 100);
        world.pc.SetQuality(qlHitPoints, 50);
        Floor(8);
    }
    TPlay Play() { return TPlay{world, random, messages, map, music, frontend}; }
    TPC& pc() { return world.pc; }
    TLevel& level() { return world.CurrentLevel(); }

    // The character's cell: "." in this colour (7 is a shop's floor).
    void Floor(std::uint8_t colour)
    {
        level().Tile(X, Y).Glyph = GlyphFloor;
        level().Tile(X, Y).Colour = colour;
    }
    // A living monster of the kind at (x, y); returns its slot.
    int AddMonster(std::uint8_t kind, int x, int y, std::uint8_t attitude = atNeutral,
                   const std::string& name = "")
    {
        TMonster m;
        m.alive = 1;
        m.kind = kind;
        m.attitude = attitude;
        m.movementMode = mmRandom;
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        m.named = name.empty() ? 0 : 1;
        m.name = name;
        level().Monsters.push_back(m);
        return static_cast<int>(level().Monsters.size()) - 1;
    }
};

inline TItem Weapon(std::uint8_t type, std::int32_t mod1 = 1)
{
    return MakeItem("", isWeapon, moIron, type, mod1, 2, 1, 6, 0, 0);
}
inline TItem Armour(std::uint8_t type, std::int32_t ac = 2)
{
    return MakeItem("", isArmor, moIron, type, 0, 0, 0, 0, 0, ac);
}
inline TItem Potion(std::uint8_t type, std::uint8_t drinks)
{
    return MakeItem("", isPotion, moNone, type, 0, 0, 0, 0, drinks, 0);
}
