// Using backpack items: equipment entries, equipped marks and the potions' effects.
#include "creatures/inventory.h"

#include <algorithm>

#include "creatures/pc.h"

namespace {

void Heal(TPC& pc, std::int32_t amount)
{
    pc.SetQuality(qlHitPoints, std::min(pc.HitPoints() + amount, pc.MaxHitPoints()));
}

void Raise(TPC& pc, int quality) { pc.SetQuality(quality, pc.Quality(quality) + 1); }

// One drink of a potion of a known type; false for any other type (the potion is untouched).
bool Drink(TPC& pc, TItem& potion)
{
    const bool lastDrink = ItemCount(potion) <= 1;
    switch (potion.type) {
    case ptHealing: Heal(pc, lastDrink ? 30 : 20); break;
    case ptIntellect: Raise(pc, qlIntelligence); break;
    case ptWillpower: Raise(pc, qlWill); break;
    case ptDexterity: Raise(pc, qlDexterity); break;
    case ptExtraHealing: Heal(pc, 100); break;
    case ptVigor: pc.hpRegenRate += 0.04; break;
    case ptStrength: Raise(pc, qlStrength); break;
    case ptUltraHealing: Heal(pc, 300); break;
    case ptMagical: pc.mpRegenRate += 0.05; break;
    default: return false;
    }
    if (lastDrink) {
        potion.present = 0;
        SetItemCount(potion, 0);
    } else {
        SetItemCount(potion, static_cast<std::uint8_t>(ItemCount(potion) - 1));
    }
    return true;
}

// Puts the item of `slot` on (or takes it off) the equipment entry; any other item of the same
// sort (and, for armour, the same type) worn before is taken off.
void ToggleEquipped(TPC& pc, TItem& item, int slot, int entry)
{
    if (item.equipped != 0) {
        pc.equipment[entry] = 0;
        item.equipped = 0;
        return;
    }
    for (int k = 0; k < BackpackSize; ++k) {
        TItem& other = pc.backpack[k];
        if (k != slot && other.equipped != 0 && other.sort == item.sort &&
            (item.sort != isArmor || other.type == item.type))
            other.equipped = 0;
    }
    pc.equipment[entry] = static_cast<std::uint8_t>(slot + 1);
    item.equipped = 1;
}

} // namespace

int ArmourEntry(int armourType)
{
    switch (armourType) {
    case atBoots: return eqFeet;
    case atHelmet: return eqHead;
    case atPlate: return eqBody;
    default: return -1;
    }
}

bool UseItem(TPC& pc, int slot)
{
    if (slot < 0 || slot >= BackpackSize)
        return false;
    TItem item = pc.backpack[slot];
    if (item.present == 0)
        return false;
    switch (item.sort) {
    case isWeapon: ToggleEquipped(pc, item, slot, eqHand); break;
    case isArmor:
        if (int entry = ArmourEntry(item.type); entry >= 0)
            ToggleEquipped(pc, item, slot, entry);
        break;
    case isPotion: Drink(pc, item); break;
    default: return true;  // wands and special items have no use of their own
    }
    pc.backpack[slot] = item;
    return true;
}

int FirstFreeSlot(const TPC& pc)
{
    for (int i = 0; i < BackpackSize; ++i)
        if (pc.backpack[i].present == 0)
            return i;
    return -1;
}
