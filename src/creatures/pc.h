// The player character: who it is, its twelve qualities, experience, gold, position,
// regeneration, its backpack of 20 items and the four pieces of equipment it wears; the values
// derived from them (armour class, action delay), the experience table with the level-up rule,
// the texts the windows show, and the character's fields as the saved game stores them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/random.h"
#include "items/item.h"

class TByteReader;
class TByteWriter;

enum TRace : std::uint8_t {
    rcHuman = 0,
    rcElf = 1,
    rcOrc = 2,
    rcTroll = 3,
};
constexpr int RaceCount = 4;

enum TClass : std::uint8_t {
    clFighter = 0,
    clMage = 1,
    clMindcrafter = 2,
    clBarbarian = 3,
};
constexpr int ClassCount = 4;

enum TSex : std::uint8_t {
    sxMale = 0,
    sxFemale = 1,
};
constexpr int SexCount = 2;

// Index into the qualities array; other code and the game editor address qualities by it.
enum TQuality : int {
    qlStrength = 0,
    qlDexterity = 1,
    qlIntelligence = 2,
    qlWill = 3,
    qlHitPoints = 4,
    qlMindPoints = 5,
    qlMaxHitPoints = 6,
    qlMaxMindPoints = 7,
    qlCloseCombat = 8,
    qlRangeCombat = 9,
    qlSorcery = 10,
    qlMindcraft = 11,
};
constexpr int QualityCount = 12;

// Equipment entries: each holds a backpack slot number plus one, 0 when nothing is worn there.
enum TEquipSlot : int {
    eqHead = 0,
    eqHand = 1,
    eqBody = 2,
    eqFeet = 3,
};
constexpr int EquipmentCount = 4;
constexpr int BackpackSize = 20;

// The word tables of the qualities: attributes (0..3), points (4, 5), maxima (6, 7), skills
// (8..11).
extern const std::array<const char*, 4> AttributeWords;
extern const std::array<const char*, 2> PointWords;
extern const std::array<const char*, 2> MaxPointWords;
extern const std::array<const char*, 4> SkillWords;

// The names of the values; a value outside the range has no name (empty).
const char* RaceWord(int race);
const char* ClassWord(int cls);
const char* SexWord(int sex);

// Experience needed to leave each level 0..30; there is none for level 31 and above.
constexpr int ExperienceLevels = 31;
extern const std::array<std::int32_t, ExperienceLevels> ExperienceTable;

class TPC {
public:
    // Clears the record for a new game. Regeneration rates, accumulators, glyph and colour
    // keep their values until the next roll.
    void Reset();

    // The name as the record holds it: at most 20 characters.
    const std::string& Name() const { return name; }
    void SetName(const std::string& text);

    std::string RaceText() const { return RaceWord(race); }
    std::string ClassText() const { return ClassWord(pcClass); }
    std::string SexText() const { return SexWord(sex); }

    std::int32_t Quality(int index) const { return qualities[index]; }
    void SetQuality(int index, std::int32_t value) { qualities[index] = value; }
    // Hit points (0) or mind points (1).
    std::int32_t Points(int index) const { return qualities[qlHitPoints + index]; }
    void SetPoints(int index, std::int32_t value) { qualities[qlHitPoints + index] = value; }
    // Maximum hit points (0) or maximum mind points (1).
    std::int32_t MaxPoints(int index) const { return qualities[qlMaxHitPoints + index]; }
    void SetMaxPoints(int index, std::int32_t value) { qualities[qlMaxHitPoints + index] = value; }
    // Close combat (0), range combat (1), sorcery (2), mindcraft (3).
    std::int32_t Skill(int index) const { return qualities[qlCloseCombat + index]; }
    void SetSkill(int index, std::int32_t value) { qualities[qlCloseCombat + index] = value; }

    std::int32_t Strength() const { return qualities[qlStrength]; }
    std::int32_t Dexterity() const { return qualities[qlDexterity]; }
    std::int32_t Intelligence() const { return qualities[qlIntelligence]; }
    std::int32_t Will() const { return qualities[qlWill]; }
    std::int32_t HitPoints() const { return qualities[qlHitPoints]; }
    std::int32_t MaxHitPoints() const { return qualities[qlMaxHitPoints]; }
    std::int32_t CloseCombat() const { return qualities[qlCloseCombat]; }

    std::string ExperienceLevelText() const { return std::to_string(experienceLevel); }
    std::string ExperienceText() const { return std::to_string(experience); }

    // Column in the low byte, row in the high byte: the form the game editor uses.
    std::uint16_t PackedPosition() const { return static_cast<std::uint16_t>(column | (row << 8)); }
    void SetPackedPosition(std::uint16_t packed)
    {
        column = static_cast<std::uint8_t>(packed & 0xFF);
        row = static_cast<std::uint8_t>(packed >> 8);
    }
    void SetPosition(int x, int y)
    {
        column = static_cast<std::uint8_t>(x);
        row = static_cast<std::uint8_t>(y);
    }

    // The backpack item an equipment entry names, or nullptr when nothing is worn there (or
    // the entry names no slot of the backpack).
    const TItem* Worn(int entry) const;

    // Computes the armour class from race, class and worn armour; stores and returns it.
    std::int32_t ArmourClass();
    // The AC of the worn helmet and of the worn plate; 0 when nothing is worn there.
    std::int32_t HeadArmour() const;
    std::int32_t BodyArmour() const;
    // The delay the turn cycle spends on one action; larger is slower. Not stored.
    std::int32_t ActionDelay() const;

    // Raises the experience level once when the experience reaches the threshold of the
    // current level, with its gains of attributes, skills and points. Returns whether it did.
    // A character at level 31 or above has no threshold and stays where it is.
    bool CheckLevelUp(TRandom& random);

    // "ST:12\r\nDX:..." — one line per quality, each ended by a carriage return and line feed.
    std::string AttributeText() const;
    std::string PointsText() const;
    std::string SkillText() const;

    std::string name;
    std::uint8_t race = rcHuman;
    std::uint8_t pcClass = clFighter;
    std::uint8_t sex = sxMale;
    std::int32_t energy = 1000;
    std::int32_t baseActionDelay = 1000;
    std::int32_t armourClass = 0;
    std::int32_t experienceLevel = 0;
    std::int32_t experience = 0;
    std::int32_t gold = 0;
    double hpRegenRate = 0.0;
    double mpRegenRate = 0.0;
    double hpAccumulator = 0.0;
    double mpAccumulator = 0.0;
    std::array<std::int32_t, QualityCount> qualities{};
    char glyph = '@';
    std::uint8_t colour = 0;
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::int32_t lastMeleeDamage = 0;
    std::array<TItem, BackpackSize> backpack{};
    std::array<std::uint8_t, EquipmentCount> equipment{};
};

// The character as the saved game stores it, in two runs of its header: the fields from the
// name to the glyph (header bytes 2..146, 145 bytes) and, after the quest bytes, the backpack
// and the equipment (header bytes 157..1040, 884 bytes).
constexpr std::size_t PCFieldsSize = 145;
constexpr std::size_t PCBackpackSize = 884;
void WritePCFields(TByteWriter& out, const TPC& pc);
void ReadPCFields(TByteReader& in, TPC& pc);
void WritePCBackpack(TByteWriter& out, const TPC& pc);
void ReadPCBackpack(TByteReader& in, TPC& pc);
