// The letter-pair name generator: lengths, capitals, and how a draw picks the next letter.
#include <gtest/gtest.h>

#include <cctype>

#include "base/random_name.h"
#include "scripted_random.h"

namespace {

TEST(RandomName, LengthsAndLetters)
{
    TSeededRandom random(11);
    for (int i = 0; i < 2000; ++i) {
        bool character = i % 2 == 0;
        std::string name = character ? RandomName(random, 5, 4) : RandomName(random, 2, 5);
        ASSERT_GE(name.size(), character ? 4u : 5u) << name;
        ASSERT_LE(name.size(), character ? 8u : 6u) << name;
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (std::size_t k = 1; k < name.size(); ++k)
            ASSERT_TRUE(std::islower(static_cast<unsigned char>(name[k]))) << name;
        for (std::size_t k = 0; k + 1 < name.size(); ++k) {
            if (std::tolower(name[k]) == 'q') {
                ASSERT_EQ(name[k + 1], 'u') << name;
            }
        }
    }
}

TEST(RandomName, EachDrawFallsIntoTheIntervalOfOneNextLetter)
{
    // Row "a" sums to 1744: [0, 1/1744) is "a" itself, the next interval "b". A draw is a
    // 24-bit fraction, so 9619 / 2^24 still lies in the first interval and 9620 / 2^24 in the
    // second. The last letter's draw chooses a letter that is not used.
    TScriptedRandom script{0, 0, 9619, 9620, 0, 0, 0};
    EXPECT_EQ(RandomName(script, 2, 5), "Aabaa");
    EXPECT_TRUE(script.values.empty());
}

} // namespace
