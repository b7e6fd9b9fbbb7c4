// A game for the world tests: a scripted frontend, a chosen random source, and a character
// standing where a newly rolled one stands in the village.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

struct TWorldGame {
    TScriptedFrontend frontend;
    std::unique_ptr<TGame> game;

    explicit TWorldGame(std::unique_ptr<TRandom> random = SeededRandom())
        : game(std::make_unique<TGame>(frontend, std::move(random)))
    {
        // A human fighter with intelligence 10 at the starting cell: sight radius 4 on an
        // ordinary level, 5 where the current level has a fixed map.
        game->world.pc.race = rcHuman;
        game->world.pc.pcClass = clFighter;
        game->world.pc.SetQuality(qlIntelligence, 10);
        game->world.pc.SetPosition(78, 21);
    }
    TGame& operator*() { return *game; }
    TGame* operator->() { return game.get(); }
};

// Fills rows 2..22 of a level with one glyph in colour 8.
inline void FillLevel(TLevel& level, char glyph)
{
    for (int x = 0; x < MapColumns; ++x)
        for (int y = MapTopRow; y <= MapBottomRow; ++y) {
            level.Tile(x, y).Glyph = glyph;
            level.Tile(x, y).Colour = 8;
        }
}

// Answers the first draws from a script (each value must fit its draw), then from a seeded
// generator: for tests that fix the decisive draws of an operation and let the rest be random.
class TPrefixRandom : public TRandom {
public:
    explicit TPrefixRandom(const std::vector<int>& prefix, unsigned seed = 7)
        : m_prefix(prefix.begin(), prefix.end()), m_rest(seed)
    {
    }
    int Random(int n) override
    {
        if (n <= 0)
            return 0;
        ++draws;
        if (m_prefix.empty())
            return m_rest.Random(n);
        int v = m_prefix.front();
        m_prefix.pop_front();
        if (v < 0 || v >= n) {
            ADD_FAILURE() << "prefix value " << v << " out of range for Random(" << n
                          << ") at draw " << draws;
            return 0;
        }
        return v;
    }
    bool PrefixUsed() const { return m_prefix.empty(); }
    int draws = 0;

private:
    std::deque<int> m_prefix;
    TSeededRandom m_rest;
};
