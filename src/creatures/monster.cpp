// Monster records: the kind tables, the stored form, the damage roll and the description texts.
#include "creatures/monster.h"

namespace {

// One row per kind, indexed by the kind value.
struct TKindRow {
    const char* name;
    char glyph;
    std::uint8_t colour;
};

// The row order must match TMonsterKind, because a kind value is used directly as the index.
constexpr std::array<TKindRow, MonsterKindCount> Kinds = {{
    {"goblin", 'g', 1},         {"kobold", 'k', 12},
    {"skeleton", 's', 15},      {"zombie", 'z', 6},
    {"berserker", 'F', 2},      {"ogre", 'O', 4},
    {"death knight", 'K', 7},   {"dwarf renegade", 'h', 6},
    {"troll chief", 'T', 8},    {"dark elf", 'h', 5},
    {"chaos warlord", 'C', 14}, {"farmer", 't', 2},
    {"shopkeeper", '@', 1},     {"wondergirl", 'p', 7},
    {"village elder", 'h', 6},  {"half-elven healer", 'f', 15},
    {"goblin chief", 'g', 4},   {"dancing hippie", 'h', 4},
    {"leprechaun", 'p', 4},     {"great wizard", 'h', 8},
}};

// Indexed by the TAttitude value.
constexpr std::array<const char*, 4> AttitudeWords = {"hostile", "neutral", "friendly", "afraid"};

bool ValidKind(int kind)
{
    return kind >= 0 && kind < MonsterKindCount;
}

// "female " for a female monster, the personal name and ", the " for a named one.
std::string FemaleAndName(const TMonster& monster)
{
    std::string text;
    if (monster.sex == MonsterFemale)
        text += "female ";
    // Only named == 1 adds the name; any other value adds nothing.
    if (monster.named == 1)
        text += monster.name + ", the ";
    return text;
}

} // namespace

const char* MonsterKindName(int kind)
{
    // An out-of-range kind gives the empty name, so the description texts then have no kind word.
    return ValidKind(kind) ? Kinds[kind].name : "";
}

char MonsterKindGlyph(int kind)
{
    return ValidKind(kind) ? Kinds[kind].glyph : '\0';
}

std::uint8_t MonsterKindColour(int kind)
{
    return ValidKind(kind) ? Kinds[kind].colour : 0;
}

const char* AttitudeWord(int attitude)
{
    return attitude >= 0 && attitude < 4 ? AttitudeWords[attitude] : "";
}

const char* SpeedWord(std::int32_t d)
{
    // Each upper bound is exclusive: 999 is "fast", 1000 is "average", and 1600 and above is "very
    // slow".
    if (d < 0)
        return "";
    if (d < 500)
        return "ultra fast";
    if (d < 800)
        return "very fast";
    if (d < 1000)
        return "fast";
    if (d < 1200)
        return "average";
    if (d < 1600)
        return "slow";
    return "very slow";
}

void WriteMonster(TByteWriter& out, const TMonster& m)
{
    // Fields are written in declaration order. The offsets in TMonster hold only while WriteItem
    // writes 44 bytes and the short string takes 21 bytes (53 to 74).
    out.U8(m.alive);
    out.U8(m.attitude);
    out.U8(m.movementMode);
    out.I32(m.level);
    out.U8(m.kind);
    WriteItem(out, m.item);
    out.U8(m.named);
    out.ShortString(m.name);
    out.I32(m.actionCounter);
    out.I32(m.actionDelay);
    out.I32(m.armourClass);
    out.I32(m.damageDice);
    out.I32(m.damageSides);
    out.I32(m.damageBonus);
    out.I32(m.hitPoints);
    out.I32(m.rolledDamage);
    out.U8(m.sex);
    out.U8(m.glyph);
    out.U8(m.colour);
    out.U8(m.reserved1);
    out.U8(m.reserved2);
    out.U8(m.column);
    out.U8(m.row);
}

TMonster ReadMonster(TByteReader& in)
{
    // Must read in exactly WriteMonster's order; changing one without the other shifts every later
    // field.
    TMonster m;
    m.alive = in.U8();
    m.attitude = in.U8();
    m.movementMode = in.U8();
    m.level = in.I32();
    m.kind = in.U8();
    m.item = ReadItem(in);
    m.named = in.U8();
    m.name = in.ShortString();
    m.actionCounter = in.I32();
    m.actionDelay = in.I32();
    m.armourClass = in.I32();
    m.damageDice = in.I32();
    m.damageSides = in.I32();
    m.damageBonus = in.I32();
    m.hitPoints = in.I32();
    m.rolledDamage = in.I32();
    m.sex = in.U8();
    m.glyph = in.U8();
    m.colour = in.U8();
    m.reserved1 = in.U8();
    m.reserved2 = in.U8();
    m.column = in.U8();
    m.row = in.U8();
    return m;
}

std::int32_t RollMonsterDamage(TMonster& m, TRandom& random)
{
    // Kinds 0..4 get one die, 5..7 two, and 8 and up three.
    if (m.kind <= mkBerserker)
        m.damageDice = 1;
    else if (m.kind <= mkDwarfRenegade)
        m.damageDice = 2;
    else
        m.damageDice = 3;
    // With Random(n) giving 0..n-1, an ogre (kind 5) gets 4..8 sides.
    m.damageSides = random.Random(m.kind) + 4;
    // At level 2 the bonus is 0..5 plus 0..2 plus 4, that is 4..11.
    std::int32_t bonus = random.Random(2 * (m.level + 1));
    bonus += random.Random(m.level + 1);
    m.damageBonus = bonus + 4;
    // One side value is multiplied by the dice count rather than each die being rolled. For
    // example, roll 3 with 2 dice and bonus 6 gives 12. The draws come in a fixed order: sides,
    // the two bonus parts, then the roll.
    std::int32_t roll = random.Random(m.damageSides) + 1;
    m.rolledDamage = roll * m.damageDice + m.damageBonus;
    return m.rolledDamage;
}

std::string MonsterNameText(const TMonster& m)
{
    if (m.alive == 0)
        return {};
    return FemaleAndName(m) + MonsterKindName(m.kind);
}

std::string MonsterLookText(const TMonster& m)
{
    if (m.alive == 0)
        return {};
    // The article stays "A " before a vowel too ("A ogre").
    std::string text = m.named == 1 ? m.name + ", the " : std::string("A ");
    return text + MonsterKindName(m.kind) + " (" + AttitudeWord(m.attitude) + ")";
}

std::string MonsterSpeedText(const TMonster& m)
{
    if (m.alive == 0)
        return {};
    // Unlike the look text, this uses ", " without "the" and adds no sex word.
    std::string text = m.named == 1 ? m.name + ", " : std::string();
    return text + MonsterKindName(m.kind) + " (Spd=" + SpeedWord(m.actionDelay) + ")" + " (" +
           AttitudeWord(m.attitude) + ")";
}

std::string MonsterStatsText(const TMonster& m)
{
    if (m.alive == 0)
        return {};
    // The bonus is shown before the dice, as in "Hit=6+2d5".
    return FemaleAndName(m) + MonsterKindName(m.kind) + " (Lev=" + std::to_string(m.level) +
           ", HP=" + std::to_string(m.hitPoints) + ", AC=" + std::to_string(m.armourClass) +
           ", Hit=" + std::to_string(m.damageBonus) + "+" + std::to_string(m.damageDice) + "d" +
           std::to_string(m.damageSides) + ", Spd=" + std::to_string(m.actionDelay) + "), (" +
           AttitudeWord(m.attitude) + ")";
}
