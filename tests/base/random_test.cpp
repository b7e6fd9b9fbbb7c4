// The seeded random source.
#include <gtest/gtest.h>

#include <array>

#include "base/random.h"

namespace {

// With 6000 draws each of the 6 values expects about 1000 hits, so 800 is a loose floor that still
// catches a value never drawn.
TEST(Random, DrawsStayInRangeAndCoverIt)
{
    TSeededRandom random(7);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        int v = random.Random(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++seen[v];
    }
    for (int count : seen)
        EXPECT_GT(count, 800);
    // A range of 1, 0 or below gives 0 rather than failing.
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-3), 0);
    EXPECT_EQ(random.Random(1), 0);
}

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    TSeededRandom a(99), b(99);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Random(1000), b.Random(1000));
}

} // namespace
