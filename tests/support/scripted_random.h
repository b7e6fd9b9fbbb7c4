// Random sources for tests: a script of exact values that fails loudly when a draw is out of
// range or the script runs dry, and a fixed-seed generator.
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

inline std::unique_ptr<TRandom> SeededRandom(unsigned seed = 12345)
{
    return std::make_unique<TSeededRandom>(seed);
}
