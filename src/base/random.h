// The one source of chance. Every random decision of the game goes through Random(n) of a
// TRandom, so tests can put in a seeded generator or a script of exact values.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

class TRandom {
public:
    virtual ~TRandom() = default;
    // A uniformly drawn integer in 0..n-1; 0 when n <= 0.
    virtual int Random(int n) = 0;
};

// A Mersenne-twister source; the game seeds it from the clock, tests with a fixed number.
class TSeededRandom : public TRandom {
public:
    explicit TSeededRandom(std::uint32_t seed) : m_engine(seed), m_seed(seed) {}
    static std::uint32_t ClockSeed();
    int Random(int n) override;
    void Reseed(std::uint32_t seed)
    {
        m_engine.seed(seed);
        m_seed = seed;
        m_fresh = true;
    }
    // Whether nothing was drawn since the source was seeded with Seed(): a replay then needs
    // only the seed.
    bool Fresh() const { return m_fresh; }
    std::uint32_t Seed() const { return m_seed; }

private:
    std::mt19937 m_engine;
    std::uint32_t m_seed;
    bool m_fresh = true;
};

// VESTMOOR_SEED (a decimal number) in the environment seeds the game instead of the clock, so
// tests can hold a game against the same game rolled elsewhere; null (the clock's seed) when it
// is unset. Players never set it.
std::unique_ptr<TRandom> RandomFromEnvironment();
