// Random sources for tests: a script of exact values that fails loudly when a draw is out of
// range or the script runs dry, a counting seeded generator, and a fixed-seed generator.
#pragma once

#include <deque>
#include <memory>

#include "base/random.h"

class TScriptedRandom : public TRandom {
public:
    TScriptedRandom() = default;
    TScriptedRandom(std::initializer_list<int> values) : values(values) {}
    // Each draw takes the next value; it must lie in 0..n-1 (Random(0) takes nothing and is 0).
    int Random(int n) override;
    std::deque<int> values;
    int draws = 0;
};

// A seeded source that counts its draws (Random(0) draws nothing), so a test sees whether and
// how often an operation drew.
class TCountingRandom : public TRandom {
public:
    explicit TCountingRandom(unsigned seed) : m_inner(seed) {}
    int Random(int n) override
    {
        if (n > 0)
            ++draws;
        return m_inner.Random(n);
    }
    int draws = 0;

private:
    TSeededRandom m_inner;
};

inline std::unique_ptr<TRandom> SeededRandom(unsigned seed = 12345)
{
    return std::make_unique<TSeededRandom>(seed);
}
