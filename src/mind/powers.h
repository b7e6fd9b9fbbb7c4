// Mindcraft: what the character senses of the monsters on its level, by its Mindcraft skill
// and class, and the four powers it may aim at them. A cast goes through the chosen targets in
// list order, spending turns between them as the class allows, so monsters act while it lasts;
// once the character is dead nothing more is tried.
#pragma once

#include <string>
#include <vector>

struct TPlay;
struct TWorld;
class TPC;

enum TPower : int {
    pwCalmBeast = 0,
    pwWillBash = 1,
    pwSlowFiend = 2,
    pwMindBlast = 3,
};
constexpr int PowerCount = 4;
const char* PowerName(TPower power);

// How much the character senses: 0 nothing, 1 the number of monsters, 2 short entries, 3 full
// entries, 4..7 full entries and one more power each (Calm Beast, Will Bash, Slow Fiend, Mind
// Blast).
int SenseLevel(int pcClass, int mindcraftSkill);
// "You sense nothing. Nothing at all..." or the number of living monsters, with a word of
// great power at level 7.
std::string SenseHeading(int senseLevel, int liveMonsters);
// Whether the power is offered at this sense level.
bool PowerOffered(TPower power, int senseLevel);

// One sensed monster: its description and its slot on the level.
struct TSensedMonster {
    std::string text;
    int slot = 0;
};
// The living monsters within the sight radius (walls do not hide them from the mind), in slot
// order, with short entries at level 2 and full ones above; none below level 2.
std::vector<TSensedMonster> SensedMonsters(const TWorld& world, int senseLevel);

// "Cast time = t turns" for k checked entries; empty when none is checked.
std::string CastTimeText(const TPC& pc, int checked);

// What a cast needs from the game around it.
class TCastTurns {
public:
    virtual ~TCastTurns() = default;
    virtual bool CharacterDead() = 0;
    // One turn passes without a step (DoTurn(0, 0)).
    virtual void PassTurn() = 0;
};

// Casts the power on these slots in this order. Messages, draws and turns as the power's
// rules say; Will Bash and Mind Blast kill, and the array is compacted once per kill at the end.
void CastPower(TPlay& play, TCastTurns& turns, TPower power, const std::vector<int>& slots);
