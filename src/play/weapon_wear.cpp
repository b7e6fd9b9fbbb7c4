// The wear of the wielded weapon.
#include "play/weapon_wear.h"

#include <array>

#include "world/world.h"

namespace {

// The chance in 100 that the work tells on the weapon at all, by severity 0..9.
constexpr std::array<int, 10> WearChanceBySeverity = {50, 40, 30, 20, 10, 7, 5, 2, 1, 0};

// Knife, dagger, shortsword, battle axe, pike, longsword and spear wear twice as easily.
bool IsFragileType(int type)
{
    switch (type) {
    case 0: case 1: case 2: case 5: case 6: case 7: case 8: return true;
    default: return false;
    }
}

} // namespace

void WearWeapon(TPlay& play, int severity)
{
    int p = severity >= 0 && severity <= 9 ? WearChanceBySeverity[static_cast<std::size_t>(severity)] : 0;
    if (play.Random(100) >= p)
        return;
    TPC& pc = play.pc();
    const int hand = pc.equipment[eqHand];
    if (hand < 1 || hand > BackpackSize)
        return;
    TItem weapon = pc.backpack[static_cast<std::size_t>(hand - 1)];
    if (weapon.named == 1)
        return;
    switch (weapon.material) {
    case moIron: p = 20; break;
    case moMithril: p = 10; break;
    case moAdamantium: p = 5; break;
    case moEthernium: p = 2; break;
    default: break;
    }
    if (IsFragileType(weapon.type))
        p *= 2;
    if (play.Random(100) >= p)
        return;
    int r = play.Random(2);
    if (r == 0)
        weapon.value -= 1;  // Mod1
    else
        weapon.Mod2 -= 1;
    if (weapon.value < 0 && weapon.Mod2 < 0)
        r = play.Random(100);
    if (r <= 50) {
        pc.backpack[static_cast<std::size_t>(hand - 1)] = weapon;
        play.AddMessage("Your weapon is damaged.");
    } else {
        weapon.equipped = 0;
        weapon.present = 0;
        pc.backpack[static_cast<std::size_t>(hand - 1)] = weapon;
        pc.equipment[eqHand] = 0;
        play.AddMessage("Your weapon transforms into dust!");
    }
    play.map.DrawStatus();
}
