// Random items: the band-to-tier tables, the exact draws of MakeRandomItem for each sort, and
// what no random item ever is.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "items/pile.h"
#include "world/dungeon.h"
#include "world/populate.h"
#include "world_fixture.h"

namespace {

// The table as intervals of r := Random(101): how many of the 101 values give each tier
// directly, and the tiers that share the remaining values (base + Random(spread)).
struct TBandExpectation {
    std::array<int, QualityTierCount> direct;
    int otherBase, otherSpread;
};

const TBandExpectation BandExpectations[QualityBandCount] = {
    //  tier: 0   1   2   3   4   5   6   7   8
    {{0, 0, 0, 0, 15, 10, 6, 3, 1}, 0, 4},
    {{0, 0, 0, 0, 0, 15, 10, 6, 4}, 0, 5},
    {{0, 0, 0, 0, 0, 10, 10, 10, 10}, 0, 5},
    {{0, 0, 0, 0, 0, 5, 15, 10, 15}, 0, 5},
    {{0, 0, 0, 0, 0, 20, 15, 10, 25}, 0, 5},
    {{10, 15, 10, 15, 20, 0, 0, 0, 0}, 5, 4},
    {{7, 8, 10, 15, 5, 0, 0, 0, 0}, 5, 4},
    {{4, 6, 10, 10, 10, 0, 0, 0, 0}, 5, 4},
    {{1, 3, 6, 10, 15, 0, 0, 0, 0}, 5, 4},
};

TEST(QualityTier, BandsGiveTiersWithTheTableProbabilities)
{
    constexpr int Draws = 202000;
    for (int band = 0; band < QualityBandCount; ++band) {
        SCOPED_TRACE("band " + std::to_string(band));
        const TBandExpectation& e = BandExpectations[band];
        int direct = 0;
        for (int n : e.direct)
            direct += n;
        std::array<double, QualityTierCount> p{};
        for (int t = 0; t < QualityTierCount; ++t) {
            p[t] = e.direct[t] / 101.0;
            if (t >= e.otherBase && t < e.otherBase + e.otherSpread)
                p[t] += (101 - direct) / 101.0 / e.otherSpread;
        }
        TWorldGame g(SeededRandom(1000 + band));
        std::array<int, QualityTierCount> counts{};
        for (int i = 0; i < Draws; ++i) {
            int tier = QualityTier(g->RandomSource(), band);
            ASSERT_GE(tier, 0);
            ASSERT_LT(tier, QualityTierCount);
            ++counts[tier];
        }
        for (int t = 0; t < QualityTierCount; ++t) {
            double expected = Draws * p[t];
            double sigma = std::sqrt(Draws * p[t] * (1 - p[t]));
            EXPECT_NEAR(counts[t], expected, 5 * sigma + 0.5) << "tier " << t;
        }
    }
}

TEST(QualityTier, IntervalEdgesAndBandsOutsideTheTable)
{
    struct TCase {
        int band;
        std::vector<int> draws;
        int tier;
    } cases[] = {
        {0, {100}, 8},    {0, {99}, 7},     {0, {66}, 4},    {0, {65, 3}, 3},
        {1, {97}, 8},     {1, {66}, 5},     {1, {65, 4}, 4}, {2, {61}, 5},
        {2, {60, 0}, 0},  {3, {56}, 5},     {3, {55, 4}, 4}, {4, {31}, 5},
        {4, {30, 4}, 4},  {5, {91}, 0},     {5, {31}, 4},    {5, {30, 0}, 5},
        {5, {30, 3}, 8},  {6, {94}, 0},     {6, {56}, 4},    {6, {55, 1}, 6},
        {7, {61}, 4},     {7, {60, 2}, 7},  {8, {100}, 0},   {8, {66}, 4},
        {8, {65, 0}, 5},  {9, {}, 0},       {-1, {}, 0},     {50, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("band " + std::to_string(c.band) + ", r " +
                     (c.draws.empty() ? std::string("none") : std::to_string(c.draws[0])));
        auto script = std::make_unique<TScriptedRandom>();
        script->values.assign(c.draws.begin(), c.draws.end());
        TScriptedRandom* s = script.get();
        TWorldGame g(std::move(script));
        EXPECT_EQ(QualityTier(g->RandomSource(), c.band), c.tier);
        EXPECT_EQ(s->draws, static_cast<int>(c.draws.size()));
    }
}

// Draws of RandomName(2, 5) for a name that starts with `first` (0 = 'a') and, every later
// draw being 0, continues with the first letter that may follow.
std::vector<int> NameDraws(int extra, int first)
{
    std::vector<int> draws = {extra, first};
    for (int i = 0; i < 5 + extra; ++i)
        draws.push_back(0);
    return draws;
}

TItem ScriptedItem(std::vector<int> draws, int sort, int band, bool unpaid, int* left = nullptr)
{
    auto script = std::make_unique<TScriptedRandom>();
    script->values.assign(draws.begin(), draws.end());
    TScriptedRandom* s = script.get();
    TWorldGame g(std::move(script));
    TItem item = MakeRandomItem(g->RandomSource(), sort, band, unpaid);
    if (left)
        *left = static_cast<int>(s->values.size());
    else
        EXPECT_TRUE(s->values.empty()) << "unused draws";
    return item;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MakeRandomItem, TierZeroWeaponIsAnIronKnife)
{
    // Band 50 gives tier 0 without a draw; Random(0) draws nothing, so only the named test and
    // the two base modifiers are drawn.
    TItem item = ScriptedItem({5, 3, 2}, isWeapon, 50, true);
    TItem expected = MakeItem("", isWeapon, moIron, 0, 3, 2, 1, 3, 0, 0);
    expected.unpaid = 1;
    EXPECT_EQ(item, expected);
    EXPECT_EQ(ItemText(item), "iron knife (+3,1d3+2)");
}

TEST(MakeRandomItem, NamedWeaponMultipliesEachNumberWithItsOwnDraw)
{
    // tier: r 0 -> 5 + 3 = 8; quality 7 + 6 capped at 8; named: 77, then 9 > 80 - 72;
    // name "Aaaaa"; material 2; Mod1 (1 + 2) x 3; Mod2 (0 + 4) x 2; Dice1 1 x 2, Dice2 11 x 1.
    std::vector<int> draws = Join({0, 3, 7, 6, 77, 9}, NameDraws(0, 0));
    draws = Join(draws, {2, 1, 2, 1, 0, 4, 0, 1, 0});
    TItem item = ScriptedItem(draws, isWeapon, 8, false);
    TItem expected = MakeItem("Aaaaa", isWeapon, moAdamantium, 8, 9, 8, 2, 11, 0, 0);
    EXPECT_EQ(item, expected);
}

TEST(MakeRandomItem, NamingNeedsSeventySevenAndABandDependentSecondDraw)
{
    // Band 0: the second draw must exceed 80; tier 0..3 items of band 0 via r = 0, Random(4) = 0.
    int left = 0;
    TItem plain = ScriptedItem({0, 0, 77, 80, 1, 1}, isWeapon, 0, false, &left);
    EXPECT_EQ(plain.named, 0);
    EXPECT_EQ(left, 0);
    TItem named = ScriptedItem(Join({0, 0, 77, 81}, Join(NameDraws(1, 16), {1, 0, 1, 0, 0, 0})), isWeapon, 0,
                               false);
    EXPECT_EQ(named.named, 1);
    EXPECT_EQ(named.name, "Quaaaa");  // after "q" always "u"
    // A first draw other than 77 draws no second one.
    TItem unnamed = ScriptedItem({0, 0, 76, 1, 1}, isWeapon, 0, false);
    EXPECT_EQ(unnamed.named, 0);
}

TEST(MakeRandomItem, ArmourPotionWandAndSpecial)
{
    // Armour, tier 8 (band 4, r 100): quality 0 + 0, not named, material 1, type 1 (helmet),
    // AC (1 + 2) x (1 + 1) + 1.
    TItem armour = ScriptedItem({100, 0, 0, 3, 1, 1, 2}, isArmor, 4, true);
    TItem expectedArmour = MakeItem("", isArmor, moMithril, atHelmet, 0, 0, 0, 0, 0, 7);
    expectedArmour.unpaid = 1;
    EXPECT_EQ(armour, expectedArmour);

    // The same armour named: AC times 3.
    TItem namedArmour =
        ScriptedItem(Join({100, 0, 0, 77, 50}, Join(NameDraws(0, 1), {1, 1, 2})), isArmor, 4,
                     false);
    EXPECT_EQ(namedArmour.value, 21);
    EXPECT_EQ(namedArmour.type, atHelmet);

    // Potion, tier 6 (band 3, r 61): quality 5 + 3 = 8 (magical); the material draw is made but
    // every potion is of no material; drinks 1 + 3.
    TItem potion = ScriptedItem({61, 5, 3, 0, 1, 3}, isPotion, 3, false);
    EXPECT_EQ(potion, MakeItem("", isPotion, moNone, ptMagical, 0, 0, 0, 0, 4, 0));

    // A named potion has 3 x (1 + Random(4)) drinks.
    TItem namedPotion =
        ScriptedItem(Join({61, 5, 3, 77, 100}, Join(NameDraws(0, 2), {0, 3})), isPotion, 3, false);
    EXPECT_EQ(ItemCount(namedPotion), 12);

    // Wand, tier 8: type Random(3) = 2 (lightning), charges material 2 + 1 + 3.
    TItem wand = ScriptedItem({100, 4, 4, 0, 2, 2, 3}, isWand, 4, false);
    EXPECT_EQ(wand, MakeItem("", isWand, moAdamantium, 2, 0, 0, 0, 0, 6, 0));
    // Named wand: 3 x (material + Random(5)), which may be 0 charges.
    TItem namedWand =
        ScriptedItem(Join({100, 4, 4, 77, 100}, Join(NameDraws(0, 3), {0, 1, 0})), isWand, 4,
                     false);
    EXPECT_EQ(namedWand.material, moIron);
    EXPECT_EQ(ItemCount(namedWand), 0);

    // Special: type is the quality, no numbers.
    TItem special = ScriptedItem({100, 1, 2, 0, 1}, isSpecial, 4, false);
    EXPECT_EQ(special, MakeItem("", isSpecial, moMithril, 3, 0, 0, 0, 0, 0, 0));
}

TEST(MakeRandomItem, NoRandomItemIsEtherniumOrAClubAndCountsStayInRange)
{
    TWorldGame g(SeededRandom(99));
    for (int i = 0; i < 20000; ++i) {
        int sort = i % 5;
        int band = (i / 5) % QualityBandCount;
        TItem item = MakeRandomItem(g->RandomSource(), sort, band, false);
        ASSERT_EQ(item.present, 1);
        ASSERT_EQ(item.equipped, 0);
        ASSERT_EQ(item.sort, sort);
        if (sort == isPotion) {
            ASSERT_EQ(item.material, moNone);
            ASSERT_LE(item.type, ptMagical);
            int count = ItemCount(item);
            ASSERT_TRUE(item.named ? count % 3 == 0 && count >= 3 && count <= 12
                                   : count >= 1 && count <= 4)
                << count;
        } else {
            ASSERT_LE(item.material, moAdamantium);
        }
        if (sort == isWeapon) {
            ASSERT_LE(item.type, 8);  // never a club
            ASSERT_EQ(item.Dice2 % (item.type + 3), 0);
        }
        if (sort == isArmor) {
            ASSERT_LE(item.type, atPlate);
        }
        if (sort == isWand) {
            ASSERT_LE(item.type, 2);
        }
        if (item.named) {
            ASSERT_TRUE(item.name.size() == 5 || item.name.size() == 6) << item.name;
        } else {
            ASSERT_TRUE(item.name.empty());
        }
    }
}

TEST(AddRandomItem, FillsThePileOfTheCellAndLosesTheItemWhenItIsFull)
{
    TWorldGame g(SeededRandom(3));
    TLevel& level = g->world.dungeon.Levels[5];
    for (int i = 0; i < 11; ++i)
        AddRandomItem(g->RandomSource(), level, 10, 10, isPotion, 2, true);
    ASSERT_EQ(level.PileCount(), 1);
    for (const TItem& item : level.Piles[0].slots) {
        EXPECT_EQ(item.present, 1);
        EXPECT_EQ(item.unpaid, 1);
        EXPECT_EQ(item.sort, isPotion);
    }
}

} // namespace
