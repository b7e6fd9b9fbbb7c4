// The player character's record, the rules that derive values from it (armour class, action
// delay), the level-up rule and the stored form of its fields.
#include "creatures/pc.h"

#include "base/byte_io.h"

// Positions 0..3 of this table pair with qualities 0..3, and AttributeText reads them in that
// order.
const std::array<const char*, 4> AttributeWords = {"ST", "DX", "IN", "WL"};
const std::array<const char*, 2> PointWords = {"HP", "MP"};
const std::array<const char*, 2> MaxPointWords = {"MaxHP", "MaxMP"};
const std::array<const char*, 4> SkillWords = {"Close Combat", "Range Combat", "Sorcery",
                                               "Mindcraft"};

// Entry n is the experience a character at level n needs to rise to level n+1. For example, level
// 0 rises at 100 and level 30 at 5410000.
const std::array<std::int32_t, ExperienceLevels> ExperienceTable = {
    100,     200,     400,     800,     1600,    3200,    6400,    10800,
    15600,   25200,   40400,   60800,   90600,   130200,  175400,  235800,
    320600,  430200,  580000,  780000,  1060000, 1275000, 1530000, 1835000,
    2202000, 2640000, 3170000, 3630000, 4140000, 4735000, 5410000};

namespace {

const std::array<const char*, RaceCount> RaceWords = {"Human", "Elf", "Orc", "Troll"};
const std::array<const char*, ClassCount> ClassWords = {"Fighter", "Mage", "Mindcrafter",
                                                        "Barbarian"};
const std::array<const char*, SexCount> SexWords = {"Male", "Female"};

// An index below 0 or at N and beyond gives the empty string instead of reading past the table.
template <std::size_t N> const char* WordOf(const std::array<const char*, N>& words, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? words[index] : "";
}

// Weight of worn armour by material (iron, mithril, adamantium, ethernium), per entry.
constexpr std::array<std::int32_t, 4> HeadWeight = {15, 10, 5, 2};
constexpr std::array<std::int32_t, 4> BodyWeight = {40, 30, 20, 10};
constexpr std::array<std::int32_t, 4> FeetWeight = {20, 15, 10, 5};
// Weight of a carried item by material, for weapons and for armour.
constexpr std::array<std::int32_t, 4> WeaponWeight = {20, 10, 5, 2};
constexpr std::array<std::int32_t, 4> ArmourWeight = {80, 40, 20, 10};

// A material outside 0..3 weighs nothing, so such an item adds no delay.
std::int32_t ByMaterial(const std::array<std::int32_t, 4>& table, int material)
{
    return material >= 0 && material < 4 ? table[material] : 0;
}

bool IsWarrior(int cls)
{
    return cls == clFighter || cls == clBarbarian;
}

// Reads `count` consecutive values starting at `values`. The callers pass the address of the first
// quality of a run, which relies on the TQuality indices of that run being adjacent.
std::string QualityLines(const char* const* words, const std::int32_t* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(words[i]) + ":" + std::to_string(values[i]) + "\r\n";
    return text;
}

} // namespace

const char* RaceWord(int race)
{
    return WordOf(RaceWords, race);
}

const char* ClassWord(int cls)
{
    return WordOf(ClassWords, cls);
}

const char* SexWord(int sex)
{
    return WordOf(SexWords, sex);
}

void TPC::Reset()
{
    name.clear();
    race = rcHuman;
    pcClass = clFighter;
    sex = sxMale;
    baseActionDelay = 1000;
    energy = 1000;
    armourClass = 0;
    experienceLevel = 0;
    experience = 0;
    gold = 0;
    column = 0;
    row = 0;
    lastMeleeDamage = 0;
    qualities.fill(0);
    for (TItem& item : backpack) {
        item.present = 0;
        item.equipped = 0;
        item.unpaid = 0;
    }
    equipment.fill(0);
}

void TPC::SetName(const std::string& text)
{
    name = CutShortString(text);
}

// The entry holds a backpack slot plus one, so an entry of 3 names backpack[2]. The `entry` index
// itself is not checked, so callers pass 0..3.
const TItem* TPC::Worn(int entry) const
{
    int e = equipment[entry];
    // An entry beyond the backpack (only a damaged saved game holds one) names nothing.
    if (e == 0 || e > BackpackSize)
        return nullptr;
    return &backpack[e - 1];
}

std::int32_t TPC::HeadArmour() const
{
    const TItem* item = Worn(eqHead);
    return item ? item->value : 0;
}

std::int32_t TPC::BodyArmour() const
{
    const TItem* item = Worn(eqBody);
    return item ? item->value : 0;
}

// Not const because it caches the result in armourClass. Only the head, body and feet entries
// count; the hand entry adds nothing. For example, a Troll Fighter with a worn helmet of value 2
// and plate of value 6 gets 5 + 3 + 2 + 6 = 16.
std::int32_t TPC::ArmourClass()
{
    std::int32_t ac = 0;
    if (race == rcOrc)
        ac += 2;
    else if (race == rcTroll)
        ac += 5;
    if (pcClass == clFighter)
        ac += 3;
    else if (pcClass == clBarbarian)
        ac += 1;
    for (int entry : {eqHead, eqBody, eqFeet}) {
        if (const TItem* item = Worn(entry))
            ac += item->value;
    }
    armourClass = ac;
    return ac;
}

// Starts from the base delay, takes 3 per point of dexterity, then adds the weight of each worn
// piece and of each backpack item. With base 1000 and DX 10, an iron helmet and one potion give
// 1000 - 30 + 15 + 2 = 987.
std::int32_t TPC::ActionDelay() const
{
    std::int32_t d = baseActionDelay - 3 * Dexterity();
    if (const TItem* item = Worn(eqHead))
        d += ByMaterial(HeadWeight, item->material);
    if (const TItem* item = Worn(eqBody))
        d += ByMaterial(BodyWeight, item->material);
    if (const TItem* item = Worn(eqFeet))
        d += ByMaterial(FeetWeight, item->material);
    // The loop counts every item whose present flag is 1, whether or not an equipment entry also
    // names it.
    for (const TItem& item : backpack) {
        if (item.present != 1)
            continue;
        switch (item.sort) {
        case isWeapon:
            d += ByMaterial(WeaponWeight, item.material);
            break;
        case isArmor:
            d += ByMaterial(ArmourWeight, item.material);
            break;
        case isPotion:
        case isWand:
            d += 2;
            break;
        default:
            break;
        }
    }
    return d;
}

// Rises by at most one level per call. A level-0 character with 450 experience reaches level 1 on
// the first call, and a second call (threshold 200) takes it to level 2.
bool TPC::CheckLevelUp(TRandom& random)
{
    if (experienceLevel < 0 || experienceLevel >= ExperienceLevels)
        return false;
    if (experience < ExperienceTable[experienceLevel])
        return false;
    ++experienceLevel;
    // Warriors take the physical gains when r exceeds 20; every other class takes them only when r
    // is below 20, and otherwise takes the mental gains.
    int r = random.Random(100);
    bool physical = IsWarrior(pcClass) ? r > 20 : r < 20;
    if (physical) {
        qualities[qlStrength] += random.Random(2) + 1;
        qualities[qlDexterity] += random.Random(2) + 1;
        qualities[qlCloseCombat] += random.Random(6) + 1;
        qualities[qlRangeCombat] += random.Random(4) + 1;
    } else {
        qualities[qlIntelligence] += random.Random(2) + 1;
        qualities[qlWill] += random.Random(2) + 1;
        qualities[qlSorcery] += random.Random(4) + 1;
        qualities[qlMindcraft] += random.Random(6) + 1;
    }
    // The strength and intelligence added here are the values after this level's attribute gains
    // above.
    std::int32_t h;
    std::int32_t m;
    if (IsWarrior(pcClass)) {
        h = 15 + random.Random(10);
        h += random.Random(Strength());
        m = 5 + random.Random(5);
        m += random.Random(Intelligence());
    } else {
        h = 5 + random.Random(5);
        h += random.Random(Intelligence());
        m = 15 + random.Random(10);
        m += random.Random(Strength());
    }
    // The current points rise by the same amount as the maximum, so a character that was at full
    // health stays at full health.
    qualities[qlMaxHitPoints] += h;
    qualities[qlHitPoints] += h;
    qualities[qlMaxMindPoints] += m;
    qualities[qlMindPoints] += m;
    return true;
}

std::string TPC::AttributeText() const
{
    return QualityLines(AttributeWords.data(), &qualities[qlStrength], 4);
}

std::string TPC::PointsText() const
{
    return QualityLines(PointWords.data(), &qualities[qlHitPoints], 2);
}

std::string TPC::SkillText() const
{
    return QualityLines(SkillWords.data(), &qualities[qlCloseCombat], 4);
}

// The write order must match ReadPCFields field for field. After the name come 3 + 48 + 40 + 32 +
// 1 = 124 bytes of fixed-size values.
void WritePCFields(TByteWriter& out, const TPC& pc)
{
    out.ShortString(pc.name);
    out.U8(pc.race);
    out.U8(pc.pcClass);
    out.U8(pc.sex);
    for (std::int32_t quality : pc.qualities)
        out.I32(quality);
    // The saved game widens the 8-bit position and colour to 32 bits.
    out.I32(pc.column);
    out.I32(pc.row);
    out.I32(pc.lastMeleeDamage);
    out.I32(pc.colour);
    out.I32(pc.energy);
    out.I32(pc.baseActionDelay);
    out.I32(pc.armourClass);
    out.I32(pc.experienceLevel);
    out.I32(pc.experience);
    out.I32(pc.gold);
    out.F64(pc.hpRegenRate);
    out.F64(pc.mpRegenRate);
    out.F64(pc.hpAccumulator);
    out.F64(pc.mpAccumulator);
    out.U8(static_cast<std::uint8_t>(pc.glyph));
}

// Reads the same order that WritePCFields writes.
void ReadPCFields(TByteReader& in, TPC& pc)
{
    pc.name = in.ShortString();
    pc.race = in.U8();
    pc.pcClass = in.U8();
    pc.sex = in.U8();
    for (std::int32_t& quality : pc.qualities)
        quality = in.I32();
    // Only the low byte of each widened value survives, so a stored 300 reads back as 44.
    pc.column = static_cast<std::uint8_t>(in.I32());
    pc.row = static_cast<std::uint8_t>(in.I32());
    pc.lastMeleeDamage = in.I32();
    pc.colour = static_cast<std::uint8_t>(in.I32());
    pc.energy = in.I32();
    pc.baseActionDelay = in.I32();
    pc.armourClass = in.I32();
    pc.experienceLevel = in.I32();
    pc.experience = in.I32();
    pc.gold = in.I32();
    pc.hpRegenRate = in.F64();
    pc.mpRegenRate = in.F64();
    pc.hpAccumulator = in.F64();
    pc.mpAccumulator = in.F64();
    pc.glyph = static_cast<char>(in.U8());
}

// The 20 items come first, then the 4 equipment bytes, matching the order ReadPCBackpack reads.
void WritePCBackpack(TByteWriter& out, const TPC& pc)
{
    for (const TItem& item : pc.backpack)
        WriteItem(out, item);
    for (std::uint8_t entry : pc.equipment)
        out.U8(entry);
}

void ReadPCBackpack(TByteReader& in, TPC& pc)
{
    for (TItem& item : pc.backpack)
        item = ReadItem(in);
    // Equipment bytes are kept exactly as read. Worn later treats an entry past 20 as naming
    // nothing.
    for (std::uint8_t& entry : pc.equipment)
        entry = in.U8();
}
