// The character's attack as the status line and the Inventory window show it, and the class
// bonus that both this text and the melee damage roll use.
#pragma once

#include <cstdint>
#include <string>

class TPC;

// Fighter 2, Barbarian 3, Mage and Mindcrafter 1 (and any other class value).
std::int32_t ClassBonus(int cls);

// The text after "Hit:", e.g. "+12,1d2+4" without a weapon or "+7,2d6+6" with one. It is shown
// only; no roll uses it.
std::string AttackText(const TPC& pc);
