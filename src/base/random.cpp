// Seeded random source.
#include "base/random.h"

#include <chrono>

std::uint32_t TSeededRandom::ClockSeed()
{
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

int TSeededRandom::Random(int n)
{
    m_fresh = false;
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}
