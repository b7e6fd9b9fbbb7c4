// The attack text of the status line and the Inventory window.
#include <gtest/gtest.h>

#include "creatures/combat_text.h"
#include "creatures/pc.h"

namespace {

TEST(AttackText, FromSkillStrengthWeaponLevelAndClass)
{
    struct Case {
        TClass cls;
        int level, closeCombat, strength;
        bool armed;
        int mod1, mod2, dice1, dice2;
        const char* text;
    } cases[] = {
        // Unarmed: "+" h ",1d2" and the level-and-class bonus.
        {clFighter, 0, 12, 14, false, 0, 0, 0, 0, "+6,1d2+4"},
        {clBarbarian, 3, 4, 9, false, 0, 0, 0, 0, "+1,1d2+12"},
        {clMage, 0, 0, 0, false, 0, 0, 0, 0, "+0,1d2+2"},
        {clMindcrafter, 1, 0, 0, false, 0, 0, 0, 0, "+0,1d2+4"},
        // Without a weapon the "+" is written even before a negative number.
        {clMage, 0, 0, -10, false, 0, 0, 0, 0, "+-2,1d2+2"},
        // Armed: Mod1 joins h, Mod2 joins the bonus, the weapon's own dice.
        {clFighter, 2, 25, 20, true, 3, 1, 2, 6, "+17,2d6+9"},
        {clFighter, 0, 12, 14, true, -10, -7, 1, 8, "-4,1d8-3"},
        {clBarbarian, 0, 0, 0, true, 0, -6, 3, 4, "+0,3d4+0"},
    };
    for (const Case& c : cases) {
        TPC pc;
        pc.Reset();
        pc.pcClass = c.cls;
        pc.experienceLevel = c.level;
        pc.SetQuality(qlCloseCombat, c.closeCombat);
        pc.SetQuality(qlStrength, c.strength);
        if (c.armed) {
            pc.backpack[6] =
                MakeItem("", isWeapon, moIron, 7, c.mod1, c.mod2, c.dice1, c.dice2, 0, 0);
            pc.backpack[6].equipped = 1;
            pc.equipment[eqHand] = 7;
        }
        EXPECT_EQ(AttackText(pc), c.text);
    }
}

} // namespace
