// A game in play for the turn, combat, look and key tests: a walled room of floor on level 5
// (not a fixed map, no wanderers unless a test allows them), a human fighter "Hero" in its
// middle, a scripted frontend and a scripted random source the test fills.
#pragma once

#include <filesystem>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "world/dungeon.h"

struct TPlayGame {
    TScriptedFrontend frontend;
    TScriptedRandom* random = nullptr;  // owned by the game
    std::unique_ptr<TGame> game;

    TPlayGame()
    {
        auto scripted = std::make_unique<TScriptedRandom>();
        random = scripted.get();
        game = std::make_unique<TGame>(frontend, std::move(scripted));
        game->mode = gmPlaying;
        game->world.dungeon.CurrentLevel = 5;
        TLevel& level = Level();
        for (int x = 0; x < MapColumns; ++x)
            for (int y = MapTopRow; y <= MapBottomRow; ++y) {
                bool edge = x == 0 || x == MapColumns - 1 || y == MapTopRow || y == MapBottomRow;
                level.Tile(x, y) = TTile{edge ? GlyphWall : GlyphFloor, 8, 0};
            }
        level.NoSpawn = 1;
        level.Built = 1;
        TPC& pc = game->world.pc;
        pc.SetName("Hero");
        pc.race = rcHuman;
        pc.pcClass = clFighter;
        pc.sex = sxMale;
        pc.SetQuality(qlStrength, 14);
        pc.SetQuality(qlDexterity, 0);
        pc.SetQuality(qlIntelligence, 10);
        pc.SetQuality(qlCloseCombat, 12);
        pc.SetQuality(qlHitPoints, 50);
        pc.SetQuality(qlMaxHitPoints, 50);
        pc.baseActionDelay = 1000;  // 100 ticks a turn
        pc.glyph = '@';
        pc.colour = 15;
        pc.SetPosition(40, 12);
    }

    TGame& operator*() { return *game; }
    TGame* operator->() { return game.get(); }
    TLevel& Level() { return game->world.dungeon.Current(); }
    TPC& PC() { return game->world.pc; }
    void Script(std::initializer_list<int> values) { random->values.insert(random->values.end(), values); }
    bool ScriptUsed() const { return random->values.empty(); }

    // A male goblin of level 0 that stays where it is and acts only when its counter says so.
    TMonster& AddMonster(int x, int y, std::uint8_t attitude = atHostile, std::uint8_t mode = mmStay,
                         std::int32_t counter = 100000)
    {
        TMonster m;
        m.alive = 1;
        m.kind = mkGoblin;
        m.glyph = 'g';
        m.colour = 1;
        m.sex = MonsterMale;
        m.attitude = attitude;
        m.movementMode = mode;
        m.actionCounter = counter;
        m.actionDelay = 100000;
        m.hitPoints = 20;
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        Level().Monsters.push_back(m);
        return Level().Monsters.back();
    }
};

// The tests run in a fresh working directory of their own, where the saved game and the high
// scores go.
class TScratchDirectory {
public:
    TScratchDirectory()
    {
        m_old = std::filesystem::current_path();
        m_dir = std::filesystem::temp_directory_path() /
                ("vestmoor-play-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::create_directories(m_dir);
        std::filesystem::current_path(m_dir);
    }
    ~TScratchDirectory()
    {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }

private:
    static int& Counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path m_old, m_dir;
};
