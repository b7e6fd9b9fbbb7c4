// Seeded random source.
#include "base/random.h"

#include <chrono>
#include <cstdlib>

std::uint32_t TSeededRandom::ClockSeed()
{
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

// The standard distributions may draw differently in each C++ library, and a seed must roll
// the same game in the desktop build and in the browser build. This is the multiply-and-shift
// reduction of the 32-bit draws (with rejection of the few biased ones) that the desktop's
// std::uniform_int_distribution makes, written out so every build draws alike.
int TSeededRandom::Random(int n)
{
    m_fresh = false;
    if (n <= 0)
        return 0;
    const std::uint32_t range = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t(static_cast<std::uint32_t>(m_engine())) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t(static_cast<std::uint32_t>(m_engine())) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

std::unique_ptr<TRandom> RandomFromEnvironment()
{
    const char* seed = std::getenv("VESTMOOR_SEED");
    if (!seed || !*seed)
        return nullptr;
    return std::make_unique<TSeededRandom>(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
}
