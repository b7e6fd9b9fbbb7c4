// The character record: armour class, action delay, level-ups, texts, reset and the stored
// form of its fields in the saved game's header.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/byte_io.h"
#include "creatures/pc.h"
#include "scripted_random.h"

namespace {

// Builds a nameless armour piece whose armour value is the last MakeItem argument; worn on an
// armour entry, that value is what ArmourClass adds.
TItem Armour(std::uint8_t type, TMadeof material, std::int32_t ac)
{
    return MakeItem("", isArmor, material, type, 0, 0, 0, 0, 0, ac);
}

// Only the material varies, because ActionDelay weighs a weapon by material alone: iron 20,
// mithril 10, adamantium 5, ethernium 2, none 0.
TItem Weapon(TMadeof material)
{
    return MakeItem("", isWeapon, material, 7, 1, 1, 1, 8, 0, 0);
}

// Puts the item into a backpack slot and wears it on the entry.
void Wear(TPC& pc, int slot, TItem item, int entry)
{
    // ArmourClass goes by the equipment entry, not this flag: clearing only eqHead below drops the
    // helmet though its flag stays 1. The flag is still set so the stored form carries it.
    item.equipped = 1;
    pc.backpack[slot] = item;
    // Entries hold slot + 1 so that 0 means nothing worn; with 20 backpack slots the highest entry
    // that names an item is 20.
    pc.equipment[entry] = static_cast<std::uint8_t>(slot + 1);
}

// Reset first so each case starts from the fresh defaults (delay 1000, all qualities 0, empty
// backpack and entries) before race and class are set.
TPC Character(TRace race, TClass cls)
{
    TPC pc;
    pc.Reset();
    pc.race = race;
    pc.pcClass = cls;
    return pc;
}

TEST(PCArmourClass, RaceAndClassBonusesWithNothingWorn)
{
    // The expected values fit a race part plus a class part: Human and Elf 0, Orc 2, Troll 5;
    // Fighter 3, Barbarian 1, Mage and Mindcrafter 0. For example, Troll Fighter is 5 + 3 = 8.
    struct Case {
        TRace race;
        TClass cls;
        int ac;
    } cases[] = {
        {rcHuman, clMage, 0},        {rcTroll, clFighter, 8}, {rcOrc, clBarbarian, 3},
        {rcElf, clMindcrafter, 0},   {rcOrc, clMage, 2},      {rcHuman, clFighter, 3},
        {rcTroll, clMindcrafter, 5}, {rcElf, clBarbarian, 1},
    };
    for (const Case& c : cases) {
        TPC pc = Character(c.race, c.cls);
        // A stale stored value shows that ArmourClass recomputes from race, class and worn armour
        // instead of reading the field, then writes its result back into it.
        pc.armourClass = 77;
        EXPECT_EQ(pc.ArmourClass(), c.ac) << int(c.race) << "/" << int(c.cls);
        EXPECT_EQ(pc.armourClass, c.ac) << "the result is stored";
    }
}

TEST(PCArmourClass, WornHelmetPlateAndBootsCountButNotTheHand)
{
    TPC pc = Character(rcHuman, clMage);
    // A Human Mage has base 0, so the total is helmet 3 + plate 7 + boots 2 = 12; the weapon's 50
    // and the unworn plate's 9 add nothing.
    Wear(pc, 4, Armour(atHelmet, moIron, 3), eqHead);
    Wear(pc, 0, Armour(atPlate, moMithril, 7), eqBody);
    Wear(pc, 19, Armour(atBoots, moIron, 2), eqFeet);
    TItem weapon = Weapon(moIron);
    weapon.value = 50; // Mod1 of a weapon is no armour
    Wear(pc, 7, weapon, eqHand);
    // An unworn armour in the backpack does not count either.
    pc.backpack[8] = Armour(atPlate, moIron, 9);
    EXPECT_EQ(pc.ArmourClass(), 12);
    EXPECT_EQ(pc.HeadArmour(), 3);
    EXPECT_EQ(pc.BodyArmour(), 7);

    // Only the entry is cleared and the helmet keeps its equipped flag, yet head armour falls to 0
    // and the total to 7 + 2 = 9.
    pc.equipment[eqHead] = 0;
    EXPECT_EQ(pc.HeadArmour(), 0);
    EXPECT_EQ(pc.ArmourClass(), 9);
}

TEST(PCArmourClass, EquipmentEntryBeyondTheBackpackNamesNothing)
{
    // Only a damaged saved game holds such an entry; it must not read outside the backpack.
    TPC pc = Character(rcTroll, clFighter);
    // 21 is the first entry past the 20 slots, and 255 and 200 lie far beyond; with every entry
    // ignored, the Troll Fighter's base 8 and the bare delay 1000 remain.
    pc.equipment = {21, 255, 200, 0};
    EXPECT_EQ(pc.ArmourClass(), 8);
    EXPECT_EQ(pc.HeadArmour(), 0);
    EXPECT_EQ(pc.BodyArmour(), 0);
    EXPECT_EQ(pc.ActionDelay(), 1000);
}

TEST(PCActionDelay, IronPlateCarriedThenWorn)
{
    TPC pc = Character(rcHuman, clFighter);
    // Dexterity 12 takes 36 off the fresh delay of 1000.
    pc.SetQuality(qlDexterity, 12);
    EXPECT_EQ(pc.ActionDelay(), 964);

    // Carried but not worn, the iron plate adds 80, the carried weight of any iron armour.
    pc.backpack[2] = Armour(atPlate, moIron, 5);
    EXPECT_EQ(pc.ActionDelay(), 964 + 80);
    std::int32_t acBefore = pc.ArmourClass();

    // Worn on the body, the same plate adds the worn weight of iron body armour, 40, on top of the
    // 80 it still costs as carried, and the armour class rises by its 5.
    Wear(pc, 2, pc.backpack[2], eqBody);
    EXPECT_EQ(pc.ActionDelay(), 964 + 80 + 40);
    EXPECT_EQ(pc.ArmourClass(), acBefore + 5);
}

TEST(PCActionDelay, CarriedItemsBySortAndMaterial)
{
    // Carried weights: weapons go by material, armour by material whatever its type (80, 40, 20,
    // 10 from iron to ethernium), potions and wands a flat 2 even when made of nothing, and
    // special items 0.
    struct Case {
        TItem item;
        int added;
    } cases[] = {
        {Weapon(moIron), 20},
        {Weapon(moMithril), 10},
        {Weapon(moAdamantium), 5},
        {Weapon(moEthernium), 2},
        {Weapon(moNone), 0},
        {Armour(atBoots, moIron, 1), 80},
        {Armour(atHelmet, moMithril, 1), 40},
        {Armour(atPlate, moAdamantium, 1), 20},
        {Armour(atPlate, moEthernium, 1), 10},
        {MakeItem("", isPotion, moIron, ptHealing, 0, 0, 0, 0, 3, 0), 2},
        {MakeItem("", isPotion, moNone, ptMagical, 0, 0, 0, 0, 0, 0), 2},
        {MakeItem("", isWand, moIron, 1, 0, 0, 0, 0, 5, 0), 2},
        {MakeItem("", isSpecial, moIron, 3, 0, 0, 0, 0, 1, 0), 0},
    };
    for (const Case& c : cases) {
        TPC pc = Character(rcHuman, clFighter);
        pc.backpack[11] = c.item;
        EXPECT_EQ(pc.ActionDelay(), 1000 + c.added) << ItemText(c.item);
        // Clearing present alone empties the slot; the item's other fields stay but weigh nothing.
        pc.backpack[11].present = 0;
        EXPECT_EQ(pc.ActionDelay(), 1000) << "an empty slot weighs nothing";
    }
}

TEST(PCActionDelay, WornArmourCountsTwiceByEntryAndMaterial)
{
    // Each case adds the material's carried weight and a worn weight that depends on both entry
    // and material, so iron adds 15 on the head but 20 on the feet; armour of no material adds 0
    // both ways.
    struct Case {
        int entry;
        std::uint8_t type;
        TMadeof material;
        int added; // carried weight + worn weight
    } cases[] = {
        {eqHead, atHelmet, moIron, 80 + 15},   {eqHead, atHelmet, moEthernium, 10 + 2},
        {eqBody, atPlate, moMithril, 40 + 30}, {eqBody, atPlate, moAdamantium, 20 + 20},
        {eqFeet, atBoots, moIron, 80 + 20},    {eqFeet, atBoots, moMithril, 40 + 15},
        {eqFeet, atBoots, moNone, 0},
    };
    for (const Case& c : cases) {
        TPC pc = Character(rcHuman, clFighter);
        Wear(pc, 5, Armour(c.type, c.material, 1), c.entry);
        EXPECT_EQ(pc.ActionDelay(), 1000 + c.added) << c.entry << "/" << int(c.material);
    }
    // A wielded weapon counts once, as carried.
    TPC pc = Character(rcHuman, clFighter);
    Wear(pc, 0, Weapon(moIron), eqHand);
    // 1020 is only the carried weight of an iron weapon; the hand entry adds no worn weight.
    EXPECT_EQ(pc.ActionDelay(), 1020);
}

TEST(PCLevelUp, OneLevelPerCallWithPhysicalGains)
{
    TPC pc = Character(rcHuman, clFighter);
    pc.SetQuality(qlStrength, 10);
    pc.SetQuality(qlIntelligence, 8);
    pc.SetQuality(qlHitPoints, 20);
    pc.SetQuality(qlMaxHitPoints, 30);
    pc.experience = 1000; // past the thresholds of levels 0, 1 and 2
    // r; ST, DX, close combat, range combat; h: Random(10), Random(ST); m: Random(5), Random(IN).
    TScriptedRandom random{50, 1, 0, 5, 3, 9, 11, 4, 7};
    // One call raises one level although experience covers three; all nine draws are used, and
    // each quality gains its draw + 1 (strength 10 + 1 + 1 = 12, close combat 0 + 5 + 1 = 6).
    EXPECT_TRUE(pc.CheckLevelUp(random));
    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(pc.experienceLevel, 1);
    EXPECT_EQ(pc.Strength(), 12);
    EXPECT_EQ(pc.Dexterity(), 1);
    EXPECT_EQ(pc.Skill(0), 6);
    EXPECT_EQ(pc.Skill(1), 4);
    EXPECT_EQ(pc.Intelligence(), 8);
    EXPECT_EQ(pc.Will(), 0);
    // The hit-point draws 9 and 11, the second bounded by the already raised strength 12, give 35,
    // added to current and maximum alike; the Points(1) draws 4 and 7 give 16 from zero.
    EXPECT_EQ(pc.HitPoints(), 20 + 35);
    EXPECT_EQ(pc.MaxHitPoints(), 30 + 35);
    EXPECT_EQ(pc.Points(1), 16);
    EXPECT_EQ(pc.MaxPoints(1), 16);

    TSeededRandom seeded(7);
    // The second call reaches level 2 because 1000 still passes the next threshold; only the level
    // is checked, so any seeded source serves.
    EXPECT_TRUE(pc.CheckLevelUp(seeded));
    EXPECT_EQ(pc.experienceLevel, 2);
}

TEST(PCLevelUp, MageGainsMentallyAndTakesHitPointsFromIntelligence)
{
    TPC pc = Character(rcElf, clMage);
    pc.SetQuality(qlStrength, 6);
    pc.SetQuality(qlIntelligence, 14);
    pc.experienceLevel = 4;
    pc.experience = 1600;
    // r; IN, WL, sorcery, mindcraft; h: Random(5), Random(IN = 16); m: Random(10), Random(ST).
    TScriptedRandom random{50, 1, 0, 2, 0, 2, 15, 3, 5};
    // Mental gains also rise by draw + 1 (intelligence 14 + 1 + 1 = 16). The hit-point draws 2 and
    // 15, the second bounded by the raised intelligence, give 22; the Points(1) draws 3 and 5,
    // bounded by 10 and strength 6, give 23.
    EXPECT_TRUE(pc.CheckLevelUp(random));
    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(pc.experienceLevel, 5);
    EXPECT_EQ(pc.Intelligence(), 16);
    EXPECT_EQ(pc.Will(), 1);
    EXPECT_EQ(pc.Skill(2), 3);
    EXPECT_EQ(pc.Skill(3), 1);
    EXPECT_EQ(pc.Strength(), 6);
    EXPECT_EQ(pc.MaxHitPoints(), 22);
    EXPECT_EQ(pc.MaxPoints(1), 23);
}

TEST(PCLevelUp, PhysicalOrMentalByClassAndDraw)
{
    // The first draw r picks the side: a Fighter gains physically from 21 and mentally at 20 or
    // below, a Mage physically below 20 and mentally from 20; the other classes are pinned only at
    // 0 and 99.
    struct Case {
        TClass cls;
        int r;
        bool physical;
    } cases[] = {
        {clFighter, 20, false},   {clFighter, 21, true},      {clBarbarian, 0, false},
        {clBarbarian, 99, true},  {clMage, 19, true},         {clMage, 20, false},
        {clMindcrafter, 0, true}, {clMindcrafter, 99, false},
    };
    for (const Case& c : cases) {
        TPC pc = Character(rcHuman, c.cls);
        pc.experience = 100;
        // With every later draw 0 each gained quality rises by exactly 1, so strength 1 or
        // intelligence 1 shows the side chosen; 100 is the first threshold.
        TScriptedRandom random{c.r, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(pc.CheckLevelUp(random));
        EXPECT_EQ(pc.Strength(), c.physical ? 1 : 0) << int(c.cls) << " r=" << c.r;
        EXPECT_EQ(pc.Intelligence(), c.physical ? 0 : 1) << int(c.cls) << " r=" << c.r;
    }
}

TEST(PCLevelUp, BelowTheThresholdOrPastTheTableNothingHappens)
{
    // Cases sit one below the thresholds after levels 0, 9 and 30 (100, 25200, 5410000), at levels
    // 31 and 45 where no threshold is left, and at a negative level.
    struct Case {
        int level;
        int experience;
        int levelAfter;
    } cases[] = {
        {0, 99, 0},           {9, 25199, 9},        {30, 5409999, 30},
        {31, 2000000000, 31}, {45, 2000000000, 45}, {-1, 1000, -1},
    };
    for (const Case& c : cases) {
        TPC pc = Character(rcHuman, clFighter);
        pc.experienceLevel = c.level;
        pc.experience = c.experience;
        // An empty script fails on any draw, and draws staying 0 shows that a failed check takes
        // no draw.
        TScriptedRandom random; // any draw fails the test
        EXPECT_FALSE(pc.CheckLevelUp(random)) << c.level;
        EXPECT_EQ(pc.experienceLevel, c.levelAfter);
        EXPECT_EQ(random.draws, 0);
    }
    TPC pc = Character(rcHuman, clFighter);
    pc.experienceLevel = 30;
    pc.experience = 5410000;
    TSeededRandom seeded(3);
    EXPECT_TRUE(pc.CheckLevelUp(seeded));
    EXPECT_EQ(pc.experienceLevel, 31);
    // Level 31 has no further threshold, so the next call fails with the same experience.
    EXPECT_FALSE(pc.CheckLevelUp(seeded));
}

TEST(PCTexts, QualityLinesHaveWordColonNumberAndCrLf)
{
    TPC pc = Character(rcHuman, clFighter);
    // Order: ST, DX, IN, WL, then HP and MP at 4 and 5, two entries (40, 10) that none of these
    // texts show, and the four skills from index 8; negatives print with their sign.
    pc.qualities = {12, 9, -3, 0, 7, 3, 40, 10, 5, 4, 0, 2};
    EXPECT_EQ(pc.AttributeText(), "ST:12\r\nDX:9\r\nIN:-3\r\nWL:0\r\n");
    EXPECT_EQ(pc.PointsText(), "HP:7\r\nMP:3\r\n");
    EXPECT_EQ(pc.SkillText(), "Close Combat:5\r\nRange Combat:4\r\nSorcery:0\r\nMindcraft:2\r\n");
}

TEST(PCTexts, WordsOfRaceClassAndSex)
{
    TPC pc = Character(rcTroll, clMindcrafter);
    pc.sex = sxFemale;
    EXPECT_EQ(pc.RaceText(), "Troll");
    EXPECT_EQ(pc.ClassText(), "Mindcrafter");
    EXPECT_EQ(pc.SexText(), "Female");
    // Race 4 and sex 2, just past the named values, and class 200, far past, each give empty text.
    pc.race = 4;
    pc.pcClass = 200;
    pc.sex = 2;
    EXPECT_EQ(pc.RaceText(), "");
    EXPECT_EQ(pc.ClassText(), "");
    EXPECT_EQ(pc.SexText(), "");
}

TEST(PCRecord, NameIsCutTo20AndPositionPacksColumnLowRowHigh)
{
    TPC pc;
    // 23 characters are cut to the first 20.
    pc.SetName("Bartholomew the Unready");
    EXPECT_EQ(pc.Name(), "Bartholomew the Unre");
    pc.SetPosition(37, 12);
    // The row goes in the high byte: 12 * 256 + 37 = 3109, and 0x0A05 unpacks to column 5, row 10.
    EXPECT_EQ(pc.PackedPosition(), 12 * 256 + 37);
    pc.SetPackedPosition(0x0A05);
    EXPECT_EQ(pc.column, 5);
    EXPECT_EQ(pc.row, 10);
}

TEST(PCRecord, ResetClearsTheGameButKeepsRegenerationGlyphAndColour)
{
    TPC pc;
    pc.SetName("Old");
    pc.race = rcOrc;
    pc.pcClass = clBarbarian;
    pc.sex = sxFemale;
    pc.energy = 13;
    pc.baseActionDelay = 700;
    pc.armourClass = 9;
    pc.experienceLevel = 4;
    pc.experience = 2000;
    pc.gold = 55;
    pc.SetPosition(40, 10);
    pc.lastMeleeDamage = 17;
    pc.qualities.fill(8);
    pc.hpRegenRate = 0.25;
    pc.mpRegenRate = 0.5;
    pc.hpAccumulator = 0.75;
    pc.glyph = '@';
    pc.colour = 14;
    pc.backpack[3] = Armour(atPlate, moIron, 5);
    // Unpaid is set so that Reset is seen to clear it along with present and equipped.
    pc.backpack[3].unpaid = 1;
    Wear(pc, 4, Weapon(moIron), eqHand);

    // Reset returns Human, Fighter, Male, energy 1000 and delay 1000, and clears the rest, but
    // leaves regeneration rates, hit-point accumulator, glyph and colour.
    pc.Reset();
    EXPECT_EQ(pc.Name(), "");
    EXPECT_EQ(pc.race, rcHuman);
    EXPECT_EQ(pc.pcClass, clFighter);
    EXPECT_EQ(pc.sex, sxMale);
    EXPECT_EQ(pc.energy, 1000);
    EXPECT_EQ(pc.baseActionDelay, 1000);
    EXPECT_EQ(pc.armourClass, 0);
    EXPECT_EQ(pc.experienceLevel, 0);
    EXPECT_EQ(pc.experience, 0);
    EXPECT_EQ(pc.gold, 0);
    EXPECT_EQ(pc.PackedPosition(), 0);
    EXPECT_EQ(pc.lastMeleeDamage, 0);
    for (std::int32_t q : pc.qualities)
        EXPECT_EQ(q, 0);
    for (const TItem& item : pc.backpack) {
        EXPECT_EQ(item.present, 0);
        EXPECT_EQ(item.equipped, 0);
        EXPECT_EQ(item.unpaid, 0);
    }
    for (std::uint8_t e : pc.equipment)
        EXPECT_EQ(e, 0);
    EXPECT_EQ(pc.hpRegenRate, 0.25);
    EXPECT_EQ(pc.mpRegenRate, 0.5);
    EXPECT_EQ(pc.hpAccumulator, 0.75);
    EXPECT_EQ(pc.colour, 14);
    EXPECT_EQ(pc.glyph, '@');
}

// ---- The stored form ----

std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Little-endian read; the top byte passes through uint32 before the shift by 24, so a set high
    // bit reaches the sign bit without shifting into an int's sign.
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

double F64At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint64_t bits = 0;
    // Builds the bit pattern from the highest byte down, so b[at] ends lowest; memcpy then yields
    // the double with exactly those bits.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | b[at + i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TPC FullCharacter()
{
    TPC pc;
    pc.SetName("Ingrid");
    pc.race = rcOrc;
    pc.pcClass = clMindcrafter;
    pc.sex = sxFemale;
    for (int i = 0; i < QualityCount; ++i)
        pc.qualities[i] = 100 * (i + 1) + (i == 2 ? -1000 : 0);
    pc.SetPosition(79, 22);
    pc.lastMeleeDamage = -4;
    pc.colour = 15;
    pc.energy = 990;
    pc.baseActionDelay = 1100;
    pc.armourClass = 7;
    pc.experienceLevel = 3;
    pc.experience = 70000;
    pc.gold = 123456;
    pc.hpRegenRate = 0.1;
    pc.mpRegenRate = 1.5;
    pc.hpAccumulator = -2.25;
    pc.mpAccumulator = 1e-9;
    pc.glyph = '@';
    pc.backpack[0] = MakeItem("Flamberge", isWeapon, moEthernium, 7, 3, -2, 2, 6, 0, 0);
    pc.backpack[19] = Armour(atBoots, moMithril, 4);
    Wear(pc, 0, pc.backpack[0], eqHand);
    Wear(pc, 19, pc.backpack[19], eqFeet);
    return pc;
}

// The character's runs as they lie in the saved game's header: format bytes, fields, the ten
// quest bytes, backpack and equipment.
std::vector<std::uint8_t> HeaderLike(const TPC& pc)
{
    std::vector<std::uint8_t> bytes;
    TByteWriter out(bytes);
    out.U8(0x30);
    out.U8(0x34);
    WritePCFields(out, pc);
    // Ten zero bytes fill the quest bytes between fields and backpack.
    out.Zeros(10);
    WritePCBackpack(out, pc);
    return bytes;
}

TEST(PCStored, FieldsSitAtTheHeaderOffsets)
{
    TPC pc = FullCharacter();
    std::vector<std::uint8_t> b = HeaderLike(pc);
    // 2 format bytes, 145 field bytes (2 to 146), 10 quest bytes, 20 slots of 44 (157 to 1036) and
    // 4 equipment bytes make 1041.
    ASSERT_EQ(b.size(), 1041u);

    // A length byte precedes a 20-byte zero-padded name; little-endian int32s follow from 26,
    // twelve qualities then column and row stored separately, four doubles from 114, and the glyph
    // at 146.
    EXPECT_EQ(b[2], 6); // name length
    EXPECT_EQ(std::string(b.begin() + 3, b.begin() + 9), "Ingrid");
    for (int i = 9; i < 23; ++i)
        EXPECT_EQ(b[i], 0) << "name tail at " << i;
    EXPECT_EQ(b[23], rcOrc);
    EXPECT_EQ(b[24], clMindcrafter);
    EXPECT_EQ(b[25], sxFemale);
    for (int i = 0; i < QualityCount; ++i)
        EXPECT_EQ(I32At(b, 26 + 4 * i), pc.qualities[i]) << "quality " << i;
    EXPECT_EQ(I32At(b, 74), 79);
    EXPECT_EQ(I32At(b, 78), 22);
    EXPECT_EQ(I32At(b, 82), -4);
    EXPECT_EQ(I32At(b, 86), 15);
    EXPECT_EQ(I32At(b, 90), 990);
    EXPECT_EQ(I32At(b, 94), 1100);
    EXPECT_EQ(I32At(b, 98), 7);
    EXPECT_EQ(I32At(b, 102), 3);
    EXPECT_EQ(I32At(b, 106), 70000);
    EXPECT_EQ(I32At(b, 110), 123456);
    EXPECT_EQ(F64At(b, 114), 0.1);
    EXPECT_EQ(F64At(b, 122), 1.5);
    EXPECT_EQ(F64At(b, 130), -2.25);
    EXPECT_EQ(F64At(b, 138), 1e-9);
    EXPECT_EQ(b[146], '@');
    // Backpack slot 0 and 19 at 157 + 44 × slot: equipped byte first, then present.
    EXPECT_EQ(b[157], 1);
    EXPECT_EQ(b[158], 1);
    EXPECT_EQ(b[157 + 44 + 1], 0) << "slot 1 is empty";
    EXPECT_EQ(b[157 + 19 * 44 + 1], 1);
    // Offset 26 within a slot holds the item's type.
    EXPECT_EQ(b[157 + 19 * 44 + 26], atBoots);
    EXPECT_EQ(b[1037], 0);
    EXPECT_EQ(b[1038], 1); // hand: slot 0
    EXPECT_EQ(b[1039], 0);
    EXPECT_EQ(b[1040], 20); // feet: slot 19
}

TEST(PCStored, RoundTripRestoresEveryStoredField)
{
    TPC pc = FullCharacter();
    std::vector<std::uint8_t> b = HeaderLike(pc);
    TByteReader in(b);
    in.Skip(2);
    TPC back;
    // The glyph is preset to 'x' so the '@' check below shows ReadPCFields restores it.
    back.glyph = 'x';
    ReadPCFields(in, back);
    in.Skip(10);
    ReadPCBackpack(in, back);
    // Not failed and nothing remaining: the reader takes exactly the bytes written.
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);

    EXPECT_EQ(back.Name(), pc.Name());
    EXPECT_EQ(back.race, pc.race);
    EXPECT_EQ(back.pcClass, pc.pcClass);
    EXPECT_EQ(back.sex, pc.sex);
    EXPECT_EQ(back.qualities, pc.qualities);
    EXPECT_EQ(back.PackedPosition(), pc.PackedPosition());
    EXPECT_EQ(back.lastMeleeDamage, pc.lastMeleeDamage);
    EXPECT_EQ(back.colour, pc.colour);
    EXPECT_EQ(back.energy, pc.energy);
    EXPECT_EQ(back.baseActionDelay, pc.baseActionDelay);
    EXPECT_EQ(back.armourClass, pc.armourClass);
    EXPECT_EQ(back.experienceLevel, pc.experienceLevel);
    EXPECT_EQ(back.experience, pc.experience);
    EXPECT_EQ(back.gold, pc.gold);
    EXPECT_EQ(back.hpRegenRate, pc.hpRegenRate);
    EXPECT_EQ(back.mpRegenRate, pc.mpRegenRate);
    EXPECT_EQ(back.hpAccumulator, pc.hpAccumulator);
    EXPECT_EQ(back.mpAccumulator, pc.mpAccumulator);
    EXPECT_EQ(back.glyph, '@');
    EXPECT_EQ(back.backpack, pc.backpack);
    EXPECT_EQ(back.equipment, pc.equipment);
    // Writing the restored character again gives byte-identical output.
    EXPECT_EQ(HeaderLike(back), b);
}

TEST(PCStored, OverlongNameIsWrittenCutAndShortInputFails)
{
    TPC pc;
    // SetName would cut the name; set directly, it shows the writer still emits length 20 and
    // twenty characters, so race lands at 21.
    pc.name = std::string(25, 'a'); // bypassing SetName
    std::vector<std::uint8_t> b;
    TByteWriter out(b);
    WritePCFields(out, pc);
    // Without format bytes the fields start at offset 0.
    ASSERT_EQ(b.size(), PCFieldsSize);
    EXPECT_EQ(b[0], 20);
    EXPECT_EQ(b[20], 'a');
    EXPECT_EQ(b[21], pc.race);

    // 100 bytes are fewer than the fields need, so the reader reports failure.
    b.resize(100);
    TByteReader in(b);
    TPC back;
    ReadPCFields(in, back);
    EXPECT_TRUE(in.Failed());
}

} // namespace
