// Using backpack items (wielding, wearing, drinking) and the Inventory window's view of the
// backpack and the character.
#include <gtest/gtest.h>

#include "creatures/inventory.h"
#include "game/windows/inventory_model.h"
#include "play_fixture.h"

namespace {

using UseItemTest = TPlayFixture;

// The backpack slots whose item is marked equipped, in ascending order.
std::vector<int> EquippedSlots(const TPC& pc)
{
    std::vector<int> slots;
    for (int i = 0; i < BackpackSize; ++i)
        if (pc.backpack[i].equipped)
            slots.push_back(i);
    return slots;
}

// An equipment entry holds the backpack slot plus one, and 0 means empty: slot 0 gives 1, slot 3
// gives 4, and the helmet in slot 5 gives 6 on the head.
TEST_F(UseItemTest, WeaponsAreWieldedOneAtATimeAndTheHandNamesTheLastOne)
{
    pc().backpack[0] = Weapon(1);
    pc().backpack[3] = Weapon(7);
    pc().backpack[5] = Armour(atHelmet);
    ASSERT_TRUE(UseItem(pc(), 5));  // a worn helmet stays worn through all weapon changes
    struct TStep {
        int use;
        int hand;
        std::vector<int> equipped;
    };
    // Each step uses a slot and then expects the hand entry and the full equipped list. Using the
    // wielded weapon again empties the hand.
    const TStep steps[] = {
        {0, 1, {0, 5}},   // wield the dagger
        {3, 4, {3, 5}},   // the longsword replaces it
        {3, 0, {5}},      // using the wielded longsword puts it away
        {0, 1, {0, 5}},
        {0, 0, {5}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.use);
        EXPECT_TRUE(UseItem(pc(), step.use));
        EXPECT_EQ(pc().equipment[eqHand], step.hand);
        EXPECT_EQ(EquippedSlots(pc()), step.equipped);
    }
    EXPECT_EQ(pc().equipment[eqHead], 6);
}

TEST_F(UseItemTest, ArmourGoesWhereItsTypeIsWornAndSwapsOnlyItsOwnKind)
{
    pc().backpack[0] = Armour(atHelmet, 1);
    pc().backpack[1] = Armour(atBoots, 1);
    pc().backpack[2] = Armour(atPlate, 4);
    pc().backpack[3] = Armour(atHelmet, 3);
    for (int slot : {0, 1, 2})
        ASSERT_TRUE(UseItem(pc(), slot));
    // Slots 0, 2 and 1, plus one, give {1, 0, 3, 2} in the order head, hand, body, feet.
    EXPECT_EQ(pc().equipment, (std::array<std::uint8_t, 4>{1, 0, 3, 2}));  // head, hand, body, feet

    UseItem(pc(), 3);  // the second helmet replaces the first; boots and plate stay on
    EXPECT_EQ(pc().equipment, (std::array<std::uint8_t, 4>{4, 0, 3, 2}));
    EXPECT_EQ(EquippedSlots(pc()), (std::vector<int>{1, 2, 3}));

    UseItem(pc(), 2);  // taking the plate off
    EXPECT_EQ(pc().equipment[eqBody], 0);
    EXPECT_EQ(EquippedSlots(pc()), (std::vector<int>{1, 3}));

    pc().backpack[4] = Armour(7);  // an armour of no known type does nothing
    // It still counts as used, but the item and the equipment are unchanged.
    EXPECT_TRUE(UseItem(pc(), 4));
    EXPECT_EQ(pc().backpack[4], Armour(7));
    EXPECT_EQ(pc().equipment, (std::array<std::uint8_t, 4>{4, 0, 0, 2}));
}

TEST_F(UseItemTest, AHealingPotionHeals20Then20ThenItsLastDrink30AndIsGone)
{
    pc().SetQuality(qlHitPoints, 10);
    pc().backpack[2] = Potion(ptHealing, 3);
    // From 10 HP: the first drink adds 20 to give 30, the second adds 20 to give 50, and the last
    // adds 30 to give 80.
    const int expected[] = {30, 50, 80};
    for (int hp : expected) {
        UseItem(pc(), 2);
        EXPECT_EQ(pc().HitPoints(), hp);
    }
    EXPECT_EQ(pc().backpack[2].present, 0);
    EXPECT_FALSE(UseItem(pc(), 2));  // nothing left to use
    EXPECT_EQ(pc().HitPoints(), 80);

    pc().SetQuality(qlHitPoints, 95);  // never above the maximum
    pc().backpack[2] = Potion(ptHealing, 2);
    UseItem(pc(), 2);
    // 95 plus 20 is capped at the maximum of 100, and one drink remains.
    EXPECT_EQ(pc().HitPoints(), 100);
    EXPECT_EQ(ItemCount(pc().backpack[2]), 1);
}

struct TPotionCase {
    std::uint8_t type;
    // quality is a qualities index, and -1 means the potion changes only a regeneration rate.
    int quality;       // the quality that changes, or -1
    int qualityChange;
    double hpRate, mpRate;
};

class PotionTest : public TPlayFixture, public ::testing::WithParamInterface<TPotionCase> {};

TEST_P(PotionTest, OneDrinkHasItsEffectAndTheLastDrinkEmptiesTheSlot)
{
    const TPotionCase& c = GetParam();
    pc().SetQuality(qlHitPoints, 1);
    // A maximum of 1000 keeps even the 300-point drink from being capped.
    pc().SetQuality(qlMaxHitPoints, 1000);
    for (int q : {qlStrength, qlDexterity, qlIntelligence, qlWill})
        pc().SetQuality(q, 10);
    pc().hpRegenRate = 0.1;
    pc().mpRegenRate = 0.2;
    // The snapshot, with one drink taken off its copy of the potion, is the expected state after
    // one drink.
    TPC before = pc();
    pc().backpack[0] = Potion(c.type, 2);
    before.backpack[0] = Potion(c.type, 1);

    ASSERT_TRUE(UseItem(pc(), 0));
    if (c.quality >= 0)
        before.SetQuality(c.quality, before.Quality(c.quality) + c.qualityChange);
    EXPECT_EQ(pc().qualities, before.qualities);
    // Regeneration effects add to the starting rates: vigor gives 0.1 + 0.04 and magical gives 0.2
    // + 0.05.
    EXPECT_DOUBLE_EQ(pc().hpRegenRate, 0.1 + c.hpRate);
    EXPECT_DOUBLE_EQ(pc().mpRegenRate, 0.2 + c.mpRate);
    EXPECT_EQ(pc().backpack[0], before.backpack[0]);  // one drink less

    UseItem(pc(), 0);
    EXPECT_EQ(pc().backpack[0].present, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, PotionTest,
    ::testing::Values(TPotionCase{ptHealing, qlHitPoints, 20, 0, 0},
                      TPotionCase{ptIntellect, qlIntelligence, 1, 0, 0},
                      TPotionCase{ptWillpower, qlWill, 1, 0, 0},
                      TPotionCase{ptDexterity, qlDexterity, 1, 0, 0},
                      TPotionCase{ptExtraHealing, qlHitPoints, 100, 0, 0},
                      TPotionCase{ptVigor, -1, 0, 0.04, 0},
                      TPotionCase{ptStrength, qlStrength, 1, 0, 0},
                      TPotionCase{ptUltraHealing, qlHitPoints, 300, 0, 0},
                      TPotionCase{ptMagical, -1, 0, 0, 0.05}));

TEST_F(UseItemTest, WandsSpecialsAndUnknownPotionsStayAsTheyAre)
{
    const TItem items[] = {
        MakeItem("", isWand, moIron, 1, 0, 0, 0, 0, 4, 0),
        MakeItem("", isSpecial, moNone, 0, 0, 0, 0, 0, 2, 0),
        Potion(9, 2),
    };
    // Wands, specials and potion type 9 report success but leave the backpack and qualities as
    // they were.
    for (const TItem& item : items) {
        pc().backpack[7] = item;
        const TPC before = pc();
        EXPECT_TRUE(UseItem(pc(), 7));
        EXPECT_EQ(pc().backpack, before.backpack);
        EXPECT_EQ(pc().qualities, before.qualities);
    }
    // Use returns false for an empty slot and for the out-of-range slots -1 and 20.
    EXPECT_FALSE(UseItem(pc(), 8));   // an empty slot
    EXPECT_FALSE(UseItem(pc(), -1));  // no slot at all
    EXPECT_FALSE(UseItem(pc(), 20));
}

TEST_F(UseItemTest, TheViewShowsCaptionsEquippedMarksAndWornItems)
{
    pc().SetName("Borin");
    pc().gold = 250;
    pc().backpack[0] = Weapon(7);
    pc().backpack[1] = Armour(atHelmet, 3);
    pc().backpack[2] = Potion(ptHealing, 3);
    TInventoryModel model(Play());
    // The unarmed attack text is taken before anything is used, so wielding can be seen to change
    // it.
    const std::string unarmed = model.Refresh().attack;
    model.Use(0);
    model.Use(1);
    const TInventoryView view = model.Refresh();

    EXPECT_EQ(view.name, "Borin");
    EXPECT_EQ(view.gold, "Gold: 250");
    EXPECT_EQ(view.hitPoints, "HP: 50/100");
    EXPECT_EQ(view.race, "Race: Human");
    EXPECT_NE(view.attack, unarmed);  // the wielded longsword shows in the attack
    EXPECT_EQ(view.attack.rfind("Hit: ", 0), 0u);
    EXPECT_EQ(view.armourClass, "AC: " + std::to_string(pc().armourClass));

    EXPECT_EQ(view.slots[0].caption, "iron longsword (+1,1d6+2)");
    EXPECT_TRUE(view.slots[0].equipped);
    // Equipped slots are marked and disabled. An empty slot reads "nothing" and is also disabled.
    EXPECT_FALSE(view.slots[0].enabled);
    EXPECT_EQ(view.slots[2].caption, "healing potion (drinks 3)");
    EXPECT_FALSE(view.slots[2].equipped);
    EXPECT_TRUE(view.slots[2].enabled);
    EXPECT_EQ(view.slots[3].caption, "nothing");
    EXPECT_FALSE(view.slots[3].enabled);

    EXPECT_EQ(view.equipment[eqHead], "Head: iron helmet (AC3)");
    EXPECT_EQ(view.equipment[eqHand], "Hand: iron longsword (+1,1d6+2)");
    EXPECT_EQ(view.equipment[eqBody], "Body: nothing");
    EXPECT_EQ(view.equipment[eqFeet], "Feet: nothing");
}

} // namespace
