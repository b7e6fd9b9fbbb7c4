// Rolling a new character and its starting kit, and the texts of the Generate window.
#include "creatures/character_creation.h"

#include <algorithm>
#include <array>

#include "base/byte_io.h"
#include "creatures/pc.h"
#include "base/random_name.h"
#include "items/random_items.h"

namespace {

// Per-race rates that RollCharacter copies into the record's hpRegenRate and mpRegenRate.
struct TRegeneration {
    double hitPoints;
    double mindPoints;
};
// By race: Human, Elf, Orc, Troll.
constexpr std::array<TRegeneration, 4> RegenerationByRace = {
    {{0.03, 0.02}, {0.02, 0.05}, {0.04, 0.01}, {0.1, 0.005}}};

// Strength, dexterity, intelligence and will added to the base roll.
using TAdjustment = std::array<int, 4>;
// Each row is indexed by the race, class or sex byte. Its four columns go to strength, dexterity,
// intelligence and will in that order.
constexpr std::array<TAdjustment, 4> RaceAdjustment = {
    {{0, 0, 0, 0}, {-3, 1, 2, 2}, {2, 0, -2, -1}, {4, -1, -2, 0}}};
constexpr std::array<TAdjustment, 4> ClassAdjustment = {
    {{2, 1, -3, 0}, {-2, 0, 0, 2}, {-2, -2, 3, 3}, {4, 1, -6, 1}}};
constexpr std::array<TAdjustment, 2> SexAdjustment = {{{1, -1, 1, 0}, {0, 1, 0, 0}}};

// The tables are indexed by the record's bytes; a value outside a table (only the game editor
// could make one) adjusts nothing.
template <std::size_t N, typename T> const T* Row(const std::array<T, N>& table, int index)
{
    // Returns null for an index outside the table. For example, race 7 against the four race rows
    // gives null, and Adjust then changes nothing.
    return index >= 0 && index < static_cast<int>(N) ? &table[index] : nullptr;
}

void Adjust(std::array<std::int32_t, QualityCount>& q, const TAdjustment* row)
{
    if (!row)
        return;
    // Relies on strength, dexterity, intelligence and will being four consecutive quality indices
    // starting at qlStrength.
    for (int i = 0; i < 4; ++i)
        q[qlStrength + i] += (*row)[i];
}

} // namespace

void RollCharacter(TPC& pc, TRandom& random, int race, int cls, int sex, bool given)
{
    // Race, class and sex are drawn in this order and replace whatever the arguments held.
    if (!given) {
        race = random.Random(4);
        cls = random.Random(4);
        sex = random.Random(2);
    }
    pc.race = static_cast<std::uint8_t>(race);
    pc.pcClass = static_cast<std::uint8_t>(cls);
    pc.sex = static_cast<std::uint8_t>(sex);

    // An out-of-range race keeps whatever rates the record already had, while the accumulators
    // below are still reset.
    if (const TRegeneration* rates = Row(RegenerationByRace, race)) {
        pc.hpRegenRate = rates->hitPoints;
        pc.mpRegenRate = rates->mindPoints;
    }
    pc.hpAccumulator = 0.0;
    pc.mpAccumulator = 0.0;

    pc.experienceLevel = 0;
    pc.experience = 0;
    pc.baseActionDelay = 1000;
    pc.energy = 1000;
    pc.glyph = '@';
    // Colour 1..16.
    pc.colour = static_cast<std::uint8_t>(random.Random(16) + 1);

    auto& q = pc.qualities;
    // Each base attribute is 9..13, drawn in this order. Will is drawn even for a troll, whose
    // will is overwritten below, so the random sequence stays the same for every race.
    q[qlStrength] = random.Random(5) + 9;
    q[qlDexterity] = random.Random(5) + 9;
    q[qlIntelligence] = random.Random(5) + 9;
    q[qlWill] = random.Random(5) + 9;
    Adjust(q, Row(RaceAdjustment, race));
    // A troll's will is not adjusted but follows from its (already lowered) intelligence.
    if (race == rcTroll)
        q[qlWill] = q[qlIntelligence] - 1;
    // Class and sex adjustments come after the troll rule, so they still change a troll's will.
    Adjust(q, Row(ClassAdjustment, cls));
    Adjust(q, Row(SexAdjustment, sex));

    // Hit points and mind points both start at 35..50.
    std::int32_t hp = random.Random(16) + 35;
    std::int32_t mp = random.Random(16) + 35;

    switch (race) {
    case rcElf:
        // Elf: hit points lose 0..19 but stay at least 20, and mind points gain 50 plus 0..19.
        hp = std::max(20, hp - random.Random(20));
        mp += random.Random(20);
        mp += 50;
        break;
    case rcOrc:
        hp += random.Random(20);
        break;
    case rcTroll:
        hp += 50;
        mp = std::max(0, mp - random.Random(50));
        break;
    default:
        break;
    }

    // Each term is the attribute's excess over 8. For example, a fighter with strength 14 and
    // dexterity 10 has st 6 and dx 2, so hp gains 34 and mp loses 14, stopping at 0.
    const std::int32_t st = q[qlStrength] - 8, dx = q[qlDexterity] - 8;
    const std::int32_t in = q[qlIntelligence] - 8, wl = q[qlWill] - 8;
    switch (cls) {
    case clFighter:
        hp += 5 * st + 2 * dx;
        mp = std::max(0, mp - 2 * st - dx);
        break;
    case clMage:
        hp = hp - 2 * wl - in;
        mp += 5 * wl + 2 * in;
        break;
    case clMindcrafter:
        hp = hp - 2 * wl - in;
        mp += 10 * wl + 4 * in;
        break;
    case clBarbarian:
        hp += 8 * st + 3 * dx;
        mp = std::max(0, mp - 4 * st - 2 * dx);
        break;
    default:
        break;
    }
    q[qlHitPoints] = hp;
    q[qlMindPoints] = mp;

    // Close combat, range combat, sorcery, mindcraft.
    std::array<std::int32_t, 4> skills{};
    // A class outside the four leaves all skills at 0. The mindcrafter and barbarian mindcraft
    // ranges depend on will after every adjustment.
    switch (cls) {
    case clFighter:
        skills[0] = random.Random(10) + 10;
        skills[1] = random.Random(5) + 5;
        break;
    case clMage:
        skills[0] = random.Random(5);
        skills[1] = random.Random(20);
        skills[2] = random.Random(20) + 15;
        skills[3] = random.Random(10) + 5;
        break;
    case clMindcrafter:
        skills[0] = random.Random(5);
        skills[1] = random.Random(10);
        skills[2] = random.Random(10) + 10;
        skills[3] = q[qlWill] > 14 ? random.Random(20) + 10 : random.Random(10) + 10;
        break;
    case clBarbarian:
        skills[0] = random.Random(10) + 5;
        skills[1] = random.Random(5);
        skills[3] = q[qlWill] > 10 ? random.Random(10) : random.Random(5);
        break;
    default:
        break;
    }
    for (int i = 0; i < 4; ++i)
        pc.SetSkill(i, skills[i]);

    // The maxima are taken from the rolled points, so a new character starts at full hit and mind
    // points.
    q[qlMaxHitPoints] = q[qlHitPoints];
    q[qlMaxMindPoints] = q[qlMindPoints];

    // The name is drawn after every stat, then gold 150..499.
    pc.SetName(RandomName(random, 5, 4));
    pc.gold = random.Random(350) + 150;
    // The starting cell in the village, by the road at its east end.
    pc.SetPosition(78, 21);
}

void GiveStartingKit(TPC& pc, TRandom& random)
{
    // n is 1 or 2. Slots from n on are emptied first, then slots 0..n-1 are overwritten with new
    // items.
    int n = random.Random(2) + 1;
    for (int slot = n; slot < BackpackSize; ++slot) {
        pc.backpack[slot].present = 0;
        pc.backpack[slot].equipped = 0;
    }
    for (int slot = 0; slot < n; ++slot) {
        // The sort is 0..3 and the quality band is 0.
        int sort = random.Random(4);
        pc.backpack[slot] = MakeRandomItem(random, sort, 0, false);
    }
}

std::string KitText(const TPC& pc)
{
    std::string text;
    for (const TItem& item : pc.backpack) {
        if (!item.present)
            continue;
        // The material word leads each line.
        text += MadeofWord(item.material);
        if (item.named)
            text += " \"" + item.name + "\"";
        const std::string word(ItemTypeWord(item.sort, item.type));
        const std::string count = std::to_string(ItemCount(item));
        switch (item.sort) {
        case isWeapon:
            // Unlike the item's own description, every number gets its "+", negative or not.
            text += " " + word + " (+" + std::to_string(item.value) + "," +
                    std::to_string(item.Dice1) + "d" + std::to_string(item.Dice2) + "+" +
                    std::to_string(item.Mod2) + ")";
            break;
        case isArmor:
            text += " " + word + " (AC" + std::to_string(item.value) + ")";
            break;
        case isPotion:
            text += word + " potion (drinks " + count + ")";
            break;
        case isWand:
            // For example, " wand (charges 3)".
            text += " " + word + " wand (charges " + count + ")";
            break;
        default:
            break;
        }
        text += "\r\n";
    }
    return text;
}

TGenerateView GenerateRoll(TPC& pc, TRandom& random, int race, int cls, int sex)
{
    // The window's choices are always used as given. The roll's draws come before the kit's, from
    // the same random source.
    RollCharacter(pc, random, race, cls, sex, true);
    GiveStartingKit(pc, random);
    TGenerateView view;
    view.name = pc.Name();
    view.attributes = pc.AttributeText();
    view.points = pc.PointsText();
    view.armourClass = "Armor Class: " + std::to_string(pc.ArmourClass());
    view.skills = pc.SkillText();
    view.kit = KitText(pc);
    return view;
}
