// The attack text: the character's fixed melee bonus, the wielded weapon's dice and the
// level-and-class bonus, as the player reads them.
#include "creatures/combat_text.h"

#include "creatures/pc.h"

std::int32_t ClassBonus(int cls)
{
    switch (cls) {
    case clFighter:
        return 2;
    case clBarbarian:
        return 3;
    default:
        return 1;
    }
}

std::string AttackText(const TPC& pc)
{
    std::int32_t h = 2 * (pc.CloseCombat() / 5) + pc.Strength() / 5;
    std::int32_t b = 2 * (pc.experienceLevel + ClassBonus(pc.pcClass));
    std::string text;
    if (const TItem* weapon = pc.Worn(eqHand)) {
        h += weapon->value;
        text = SignedText(h) + "," + std::to_string(weapon->Dice1) + "d" +
               std::to_string(weapon->Dice2);
        b += weapon->Mod2;
    } else {
        text = "+" + std::to_string(h) + ",1d2";
    }
    return text + SignedText(b);
}
