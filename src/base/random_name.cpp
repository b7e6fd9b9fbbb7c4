// The letter-pair name generator.
#include "base/random_name.h"

#include <array>
#include <cstdint>

namespace {

constexpr int Letters = 26;

// How often each letter (column) follows each letter (row), from a body of names and words.
const std::uint16_t LetterPairs[Letters][Letters] = {
    /* a */ {1, 51, 80, 37, 2, 13, 56, 0, 52, 1, 27, 210, 67, 321, 35, 38, 0, 261, 110, 207, 21, 71, 27, 5, 50, 1},
    /* b */ {36, 1, 0, 0, 103, 0, 0, 0, 9, 2, 0, 58, 0, 0, 24, 0, 0, 8, 2, 3, 18, 0, 0, 0, 21, 0},
    /* c */ {129, 0, 1, 0, 101, 0, 0, 128, 38, 0, 42, 14, 0, 0, 138, 0, 3, 50, 33, 60, 23, 0, 0, 0, 1, 0},
    /* d */ {38, 0, 4, 1, 102, 0, 4, 0, 41, 0, 0, 10, 0, 2, 47, 0, 0, 23, 25, 0, 19, 2, 5, 5, 0, 0},
    /* e */ {120, 3, 78, 128, 1, 22, 18, 5, 48, 2, 1, 100, 82, 187, 12, 21, 8, 371, 229, 49, 7, 48, 19, 36, 36, 0},
    /* f */ {18, 0, 0, 0, 27, 1, 0, 0, 75, 0, 0, 8, 0, 0, 74, 0, 0, 32, 0, 15, 32, 0, 1, 0, 0, 0},
    /* g */ {54, 0, 0, 0, 101, 0, 4, 1, 24, 0, 0, 4, 0, 42, 32, 0, 0, 32, 21, 4, 12, 0, 0, 0, 3, 0},
    /* h */ {181, 0, 0, 0, 469, 0, 0, 0, 119, 0, 0, 9, 0, 2, 68, 0, 0, 19, 6, 17, 13, 0, 4, 0, 0, 0},
    /* i */ {40, 13, 147, 32, 33, 74, 73, 0, 0, 0, 4, 169, 45, 434, 126, 7, 2, 56, 175, 178, 8, 25, 0, 1, 0, 6},
    /* j */ {1, 0, 0, 0, 7, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    /* k */ {20, 0, 0, 0, 40, 2, 2, 2, 64, 0, 0, 9, 0, 8, 2, 1, 0, 1, 13, 0, 1, 0, 0, 0, 4, 0},
    /* l */ {95, 0, 1, 31, 170, 2, 1, 0, 103, 0, 11, 1, 2, 3, 57, 2, 0, 0, 31, 44, 11, 10, 3, 0, 70, 0},
    /* m */ {96, 12, 0, 0, 167, 0, 0, 0, 67, 0, 0, 3, 1, 1, 110, 32, 0, 0, 19, 0, 24, 0, 0, 0, 2, 0},
    /* n */ {29, 1, 68, 160, 119, 13, 243, 1, 58, 0, 9, 19, 32, 1, 96, 3, 0, 1, 126, 155, 13, 7, 1, 0, 27, 0},
    /* o */ {3, 13, 24, 8, 6, 137, 1, 0, 28, 0, 0, 35, 77, 1, 29, 22, 1, 278, 60, 123, 173, 27, 66, 3, 15, 0},
    /* p */ {22, 0, 0, 1, 79, 1, 0, 3, 11, 0, 1, 40, 2, 1, 68, 1, 0, 25, 12, 70, 8, 0, 0, 0, 3, 0},
    /* q */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 69, 0, 0, 0, 0, 0},
    /* r */ {142, 9, 6, 45, 295, 7, 14, 0, 105, 0, 11, 3, 40, 31, 103, 11, 0, 1, 111, 47, 20, 5, 2, 0, 41, 0},
    /* s */ {25, 0, 22, 0, 117, 1, 1, 31, 66, 0, 14, 4, 8, 2, 52, 35, 0, 1, 1, 228, 27, 0, 3, 0, 5, 0},
    /* t */ {77, 0, 8, 0, 215, 2, 0, 618, 220, 0, 0, 13, 0, 1, 175, 0, 0, 68, 73, 1, 24, 0, 1, 0, 53, 6},
    /* u */ {16, 5, 25, 4, 56, 2, 24, 0, 25, 0, 0, 60, 26, 87, 0, 65, 0, 91, 68, 43, 0, 0, 0, 0, 1, 0},
    /* v */ {27, 0, 0, 0, 185, 0, 0, 0, 17, 0, 0, 6, 0, 0, 5, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0},
    /* w */ {63, 0, 0, 0, 44, 9, 0, 57, 94, 0, 0, 2, 0, 14, 15, 0, 0, 3, 5, 0, 0, 0, 0, 0, 1, 0},
    /* x */ {4, 0, 6, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 15, 0, 0, 0, 1, 0, 0},
    /* y */ {1, 0, 0, 0, 21, 0, 0, 0, 18, 0, 0, 1, 0, 0, 77, 6, 0, 7, 11, 3, 0, 0, 3, 0, 0, 2},
    /* z */ {6, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// A uniform real number in [0, 1) with 24 bits, drawn through the game's one random source.
float UniformReal(TRandom& random)
{
    constexpr int Steps = 1 << 24;
    int step = random.Random(Steps);
    return static_cast<float>(step) / static_cast<float>(Steps);
}

} // namespace

std::string RandomName(TRandom& random, int extra, int base)
{
    static const std::array<float, Letters> rowSums = [] {
        std::array<float, Letters> sums{};
        for (int row = 0; row < Letters; ++row)
            for (int next = 0; next < Letters; ++next)
                sums[row] += LetterPairs[row][next];
        return sums;
    }();

    int length = random.Random(extra);
    length += base;
    int current = random.Random(Letters);
    std::string name;
    for (int i = 0; i < length; ++i) {
        name += static_cast<char>('a' + current);
        float r = UniformReal(random);
        // Each possible next letter owns an interval as wide as its share of the row; a draw
        // past the last interval's end (rounding) keeps the current letter.
        float lo = 0.0f;
        for (int next = 0; next < Letters; ++next) {
            if (LetterPairs[current][next] == 0)
                continue;
            float hi = lo + LetterPairs[current][next] / rowSums[current];
            if (r >= lo && r < hi) {
                current = next;
                break;
            }
            lo = hi;
        }
    }
    if (!name.empty())
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}
