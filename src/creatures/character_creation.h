// Rolling a new character: the whole record from race, class and sex (chosen in the Generate
// window or drawn at random when a game starts with Space), the one or two items of the starting
// kit, and the texts the Generate window shows for a roll. Every chance is one Random(n) of the
// game's source, drawn in the order written here, so a seeded game rolls the same hero again.
#pragma once

#include "base/replay_format.h"

#include <string>

class TPC;
class TRandom;

// Rolls the character record afresh: regeneration, attributes, points, skills, name, gold and
// the starting cell. When `given` is false, race, class and sex are drawn instead of taken from
// the arguments. The backpack and the equipment entries are left alone.
void RollCharacter(TPC& pc, TRandom& random, int race, int cls, int sex, bool given);

// Replaces the backpack with one or two random items of quality band 0 (a weapon, an armour, a
// potion or a wand). The equipment entries are not touched.
void GiveStartingKit(TPC& pc, TRandom& random);

// One line per present backpack item, each ended by a carriage return and line feed: the
// material, the name in double quotes when it has one, then the sort's own description.
std::string KitText(const TPC& pc);

// What the Generate window shows after a roll.
struct TGenerateView {
    std::string name;
    std::string attributes;  // AttributeText
    std::string points;      // PointsText
    std::string armourClass; // "Armor Class: " and the value
    std::string skills;      // SkillText
    std::string kit;         // KitText
};

// The Generate window's roll: RollCharacter with the chosen race, class and sex, then
// GiveStartingKit; returns the texts to show.
TGenerateView GenerateRoll(TPC& pc, TRandom& random, int race, int cls, int sex);

// The Generate window's model: the frontend call that opens the window passes it. The window
// shows what Roll returns and, on OK, leaves the name field's text in `name`.
class TGenerateModel {
public:
    TGenerateModel(TPC& pc, TRandom& random) : m_pc(pc), m_random(random) {}
    TGenerateView Roll(int race, int cls, int sex)
    {
        TRecordedOp op(log, rt::GenerateRoll, race, cls, sex);
        return GenerateRoll(m_pc, m_random, race, cls, sex);
    }
    std::string name;
    // Where the window's operations are recorded for the game's replay; null when not recording.
    TReplayWriter* log = nullptr;


private:
    TPC& m_pc;
    TRandom& m_random;
};
