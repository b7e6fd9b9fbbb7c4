// Melee: the character's attack with its damage roll, the reward for a defeated monster
// (experience, gold, level-ups, loot), a monster's blow with blocking, critical hits and
// armour, the messages of both sides, the death line and resurrection in a cheater's game.
// There is no to-hit roll: every attack lands and armour decides whether it harms. What
// follows a death outside the world (the high-score entry, the death screen) and a survived
// blow (the saved game is deleted) is the caller's: the blow reports it.
#pragma once

#include <cstdint>
#include <string>

class TPC;
class TRandom;
struct TMonster;
struct TPlay;

// Rolls the character's melee damage and keeps it as the last melee damage.
std::int32_t RollMeleeDamage(TPC& pc, TRandom& random);

// The character attacks the first living monster on (x, y); a monster that is not hostile is
// first asked about (Yes attacks, No spares it, Swap changes places with a monster that moves).
void AttackAt(TPlay& play, int x, int y);

// Credits a defeated (or, rarely, a wounded) monster: experience, gold and a level-up.
void GainExperience(TPlay& play, TMonster& monster);
// The monster dies, leaving what it carries and perhaps some loot. The caller compacts the
// monster array afterwards.
void KillMonster(TPlay& play, TMonster& monster);

enum TMeleeEvent : int { meMiss = 0, meWound = 1, meHitAndKill = 2, meKill = 3 };
// "You miss the goblin.", "You hit Grum, the female ogre and wound her." ...; empty for a
// monster whose sex byte is neither 0 nor 1.
std::string MeleeMessage(const TMonster& monster, TMeleeEvent event);

enum TBlowOutcome : int {
    boNone = 0,         // no blow was struck
    boSurvived = 1,     // the character lives on
    boDied = 2,         // the character died: deathLine says how
    boResurrected = 3,  // it died in a cheater's game and was brought back
};
struct TBlow {
    TBlowOutcome outcome = boNone;
    std::string deathLine;
};
// The monster hits the character.
TBlow MonsterAttack(TPlay& play, TMonster& monster);

// "He was killed by female ogre in the dwarftown." — the second line of the high-score entry.
std::string DeathLine(const TPC& pc, const TMonster& killer, int depth);
// "Name, the Human Fighter." — the first line of the high-score entry.
std::string DeathFirstLine(const TPC& pc);

// Brings the dying character of a cheater's game back with full hit points and its song.
void Resurrect(TPlay& play);
