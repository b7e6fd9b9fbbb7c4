// The most crowded level for the benchmarks: a human fighter rolled from seed 12 standing in the
// middle of the great hall (level 12) with its hundred dancing creatures, the game in play.
#pragma once

#include <memory>
#include <stdexcept>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "game/headless_frontend.h"
#include "scratch_files.h"
#include "world/fixed_levels.h"
#include "world/level_monsters.h"

struct THallGame {
    THeadlessFrontend frontend;
    TScratchFiles scratch;
    TGame game{frontend, std::make_unique<TSeededRandom>(12)};

    THallGame()
    {
        game.files = scratch.Store();
        game.ResetToTitle();
        RollCharacter(game.world.pc, game.RandomSource(), rcHuman, clFighter, sxMale, true);
        BuildFixedLevels(game.world, game.RandomSource());
        game.world.dungeon.CurrentLevel = HallLevel;
        game.mode = gmPlaying;
        game.world.pc.SetPosition(40, 12);
        Expect(LiveMonsterCount(game.world.dungeon.Current()) >= 100);
    }
    // A benchmark's own condition on the hall.
    static void Expect(bool holds)
    {
        if (!holds)
            throw std::runtime_error("the hall is not as the benchmark expects");
    }
};
