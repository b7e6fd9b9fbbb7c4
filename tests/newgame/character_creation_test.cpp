// Rolling a character: every field of two scripted rolls, the ranges of many seeded rolls, the
// starting kit and its text.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <set>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"

namespace {

constexpr int NameDraw = 1 << 24; // a name's letter draws are 24-bit fractions

// Members are built in declaration order, so the frontend and the script pointer exist before the
// game uses them. The game takes ownership of the scripted random through the unique_ptr, so
// `script` is a non-owning pointer that stays valid only while `game` lives.
struct TRolledGame {
    TScriptedFrontend frontend;
    TScriptedRandom* script;
    TGame game;
    TRolledGame() : script(new TScriptedRandom), game(frontend, std::unique_ptr<TRandom>(script))
    {
        game.world.pc.Reset();
    }
};

// The last argument is true, so RollCharacter keeps the race, class and sex it is given and draws
// none of them. The first scripted value therefore goes to the colour; compare the next test,
// where three extra draws come first.
TEST(RollCharacter, ATrollBarbarianFromTheWindowTakesEveryDrawInOrder)
{
    TRolledGame g;
    // clang-format off
    g.script->values = {
        4,              // colour 5
        2, 3, 4, 1,     // ST 11, DX 12, IN 13, WL 10
        5, 10,          // HP 40, MP 45
        30,             // troll: MP 45 - 30
        7, 2, 9,        // close combat 7 + 5, range combat 2, mindcraft 9 (will 11 > 10)
        0, 16, 0, 0, 0, 0,  // name: 4 letters from "q": q, u, a, a
        100,            // gold 250
    };
    // clang-format on
    RollCharacter(g.game.world.pc, g.game.RandomSource(), rcTroll, clBarbarian, sxMale, true);
    // Requiring every scripted value to be used makes an extra or a missing draw in RollCharacter
    // fail here, even when every field still matches.
    EXPECT_TRUE(g.script->values.empty());

    const TPC& pc = g.game.world.pc;
    EXPECT_EQ(pc.race, rcTroll);
    EXPECT_EQ(pc.pcClass, clBarbarian);
    EXPECT_EQ(pc.sex, sxMale);
    EXPECT_DOUBLE_EQ(pc.hpRegenRate, 0.1);
    EXPECT_DOUBLE_EQ(pc.mpRegenRate, 0.005);
    EXPECT_EQ(pc.hpAccumulator, 0.0);
    EXPECT_EQ(pc.mpAccumulator, 0.0);
    EXPECT_EQ(pc.experienceLevel, 0);
    EXPECT_EQ(pc.experience, 0);
    EXPECT_EQ(pc.baseActionDelay, 1000);
    EXPECT_EQ(pc.energy, 1000);
    EXPECT_EQ(pc.glyph, '@');
    // The colour is the draw plus one: 4 gives 5 here, and 15 gives 16 in the next test, which
    // matches the 1 to 16 set found by the seeded test.
    EXPECT_EQ(pc.colour, 5);
    // Troll: ST +4, DX -1, IN -2, and will := IN - 1 = 10; Barbarian: +4 +1 -6 +1; male: +1 -1 +1.
    EXPECT_EQ(pc.Strength(), 20);
    EXPECT_EQ(pc.Dexterity(), 11);
    EXPECT_EQ(pc.Intelligence(), 6);
    EXPECT_EQ(pc.Will(), 11);
    // HP 40 + 50 + 8 * 12 + 3 * 3; MP max(0, 15 - 4 * 12 - 2 * 3).
    EXPECT_EQ(pc.HitPoints(), 195);
    // A fresh roll starts at full health, so the maximum equals the current value.
    EXPECT_EQ(pc.MaxHitPoints(), 195);
    // The mind points clamp at zero: 15 - 48 - 6 = -39 becomes 0.
    EXPECT_EQ(pc.Points(1), 0);
    EXPECT_EQ(pc.MaxPoints(1), 0);
    // Skill 0 is 7 + 5 = 12 from the close-combat draw. Skill 2 got no draw in this script, so it
    // stays 0, and mindcraft's 9 was drawn only because will 11 is above 10.
    EXPECT_EQ(pc.Skill(0), 12);
    EXPECT_EQ(pc.Skill(1), 2);
    EXPECT_EQ(pc.Skill(2), 0);
    EXPECT_EQ(pc.Skill(3), 9);
    // The name draws give q, u, a, a, and only the first letter is upper-cased.
    EXPECT_EQ(pc.Name(), "Quaa");
    // Gold is 150 plus the draw: 100 gives 250, 0 gives 150, and 349 gives 499. These are the
    // bounds the seeded test checks.
    EXPECT_EQ(pc.gold, 250);
    // The generate-window test finds '@' drawn on this same cell after OK starts the game.
    EXPECT_EQ(pc.column, 78);
    EXPECT_EQ(pc.row, 21);
}

// The last argument is false, so the human, fighter and male passed in are ignored and the first
// three draws pick elf, mindcrafter and female.
TEST(RollCharacter, ARandomElfMindcrafterCanStartBelowOneHitPoint)
{
    TRolledGame g;
    // clang-format off
    g.script->values = {
        1, 2, 1,        // Elf, Mindcrafter, Female
        15,             // colour 16
        4, 4, 4, 4,     // 13 each
        0, 15,          // HP 35, MP 50
        19, 19,         // elf: HP max(20, 35 - 19); MP + 19 + 50
        4, 9, 9, 19,    // skills; will 18 > 14 gives mindcraft 19 + 10
        4, 9,           // name: 8 letters starting at "j"
        NameDraw / 2, 0, 0, 0, 0, 0, 0, 0,  // j -> e, then a ...
        349,            // gold 499
    };
    // clang-format on
    RollCharacter(g.game.world.pc, g.game.RandomSource(), rcHuman, clFighter, sxMale, false);
    // Again, every value must be drawn, neither more nor fewer.
    EXPECT_TRUE(g.script->values.empty());

    const TPC& pc = g.game.world.pc;
    EXPECT_EQ(pc.race, rcElf);
    EXPECT_EQ(pc.pcClass, clMindcrafter);
    EXPECT_EQ(pc.sex, sxFemale);
    EXPECT_DOUBLE_EQ(pc.hpRegenRate, 0.02);
    EXPECT_DOUBLE_EQ(pc.mpRegenRate, 0.05);
    EXPECT_EQ(pc.colour, 16);
    EXPECT_EQ(pc.Strength(), 8);
    EXPECT_EQ(pc.Dexterity(), 13);
    EXPECT_EQ(pc.Intelligence(), 18);
    EXPECT_EQ(pc.Will(), 18);
    // The elf rule keeps 20, the class then takes 2 * 10 + 10.
    EXPECT_EQ(pc.HitPoints(), -10);
    // Nothing raises the total after the class step, so the maximum is the same negative value as
    // the current one.
    EXPECT_EQ(pc.MaxHitPoints(), -10);
    // 119 + 100 + 40 = 259 mind points. The maximum again equals the current value.
    EXPECT_EQ(pc.Points(1), 119 + 10 * 10 + 4 * 10);
    EXPECT_EQ(pc.MaxPoints(1), pc.Points(1));
    EXPECT_EQ(pc.Skill(0), 4);
    EXPECT_EQ(pc.Skill(1), 9);
    EXPECT_EQ(pc.Skill(2), 19);
    EXPECT_EQ(pc.Skill(3), 29);
    EXPECT_EQ(pc.Name(), "Jeaaaaaa");
    EXPECT_EQ(pc.gold, 499);
}

// With every draw 0, each row is the human-male baseline changed by that class alone. The draws
// column shows how many values each class takes: 16 for fighter, 17 for barbarian and 18 for mage
// and mindcrafter.
TEST(RollCharacter, EachClassTurnsTheLowestRollIntoItsOwnPointsAndSkills)
{
    // A human male with every draw 0: base attributes 9, hit and mind points 35.
    struct TCase {
        TClass cls;
        int st, dx, in, wl, hp, mp;
        std::array<int, 4> skills;
        // This is the number of random values the roll takes for the class. The script holds more
        // than that, so this count is checked instead of an empty script.
        int draws;
    };
    const TCase cases[] = {
        {clFighter, 12, 9, 7, 9, 35 + 20 + 2, 35 - 8 - 1, {10, 5, 0, 0}, 16},
        {clMage, 8, 8, 10, 11, 35 - 6 - 2, 35 + 15 + 4, {0, 0, 15, 5}, 18},
        {clMindcrafter, 8, 6, 13, 12, 35 - 8 - 5, 35 + 40 + 20, {0, 0, 10, 10}, 18},
        {clBarbarian, 14, 9, 4, 10, 35 + 48 + 3, 35 - 24 - 2, {5, 0, 0, 0}, 17},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ClassWord(c.cls));
        TRolledGame g;
        // Thirty zeros is more than any class uses, so leftover values are expected here.
        g.script->values.assign(30, 0);
        RollCharacter(g.game.world.pc, g.game.RandomSource(), rcHuman, c.cls, sxMale, true);
        const TPC& pc = g.game.world.pc;
        EXPECT_EQ(g.script->draws, c.draws);
        EXPECT_EQ(pc.Strength(), c.st);
        EXPECT_EQ(pc.Dexterity(), c.dx);
        EXPECT_EQ(pc.Intelligence(), c.in);
        EXPECT_EQ(pc.Will(), c.wl);
        EXPECT_EQ(pc.HitPoints(), c.hp);
        EXPECT_EQ(pc.Points(1), c.mp);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pc.Skill(i), c.skills[i]) << SkillWords[i];
        // All-zero draws give the shortest name, four letters, all 'a' with the first capitalised,
        // and the lowest gold, 150.
        EXPECT_EQ(pc.Name(), "Aaaa");
        EXPECT_EQ(pc.gold, 150);
    }
}

// The race, class and sex arguments are 0 and the last argument is false, so all three are drawn.
// Over 3000 rolls the sets must cover every race, class, sex and all sixteen colours, while the
// ASSERTs bound each single roll.
TEST(RollCharacter, SeededRollsStayInTheirRanges)
{
    TScriptedFrontend frontend;
    // A fixed seed makes the 3000 rolls the same on every run.
    TGame game(frontend, SeededRandom(99));
    std::set<int> races, classes, sexes, colours;
    for (int i = 0; i < 3000; ++i) {
        RollCharacter(game.world.pc, game.RandomSource(), 0, 0, 0, false);
        const TPC& pc = game.world.pc;
        races.insert(pc.race);
        classes.insert(pc.pcClass);
        sexes.insert(pc.sex);
        colours.insert(pc.colour);
        ASSERT_GE(pc.Intelligence(), 1);
        // Warriors keep at least 20 hit points and never fall below 0 mind points; mages and
        // mindcrafters may fall below either.
        if (pc.pcClass == clFighter || pc.pcClass == clBarbarian) {
            ASSERT_GE(pc.HitPoints(), 20);
            ASSERT_GE(pc.Points(1), 0);
        }
        // On every roll the maximum hit and mind points equal the current ones.
        ASSERT_EQ(pc.MaxHitPoints(), pc.HitPoints());
        ASSERT_EQ(pc.MaxPoints(1), pc.Points(1));
        ASSERT_GE(pc.gold, 150);
        ASSERT_LE(pc.gold, 499);
        // Names are 4 to 8 characters long with an upper-case first letter. The cast to unsigned
        // char is needed because std::isupper is undefined for negative char values.
        ASSERT_GE(pc.Name().size(), 4u);
        ASSERT_LE(pc.Name().size(), 8u);
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(pc.Name()[0])));
    }
    EXPECT_EQ(races.size(), 4u);
    EXPECT_EQ(classes.size(), 4u);
    EXPECT_EQ(sexes.size(), 2u);
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

// Each pass fills every backpack slot with an equipped, unpaid item and sets the equipment to 1,
// 2, 3, 4, then checks that the kit replaced the whole backpack but left the equipment alone.
TEST(GiveStartingKit, OneOrTwoNewItemsAndAnEmptyRestWithEquipmentUntouched)
{
    TScriptedFrontend frontend;
    TGame game(frontend, SeededRandom(5));
    std::set<int> counts, sorts;
    for (int i = 0; i < 400; ++i) {
        TPC& pc = game.world.pc;
        for (TItem& item : pc.backpack) {
            // Every slot gets a "Old" special item, so any slot the kit fails to clear shows up as
            // present or equipped.
            item = MakeItem("Old", isSpecial, moIron, 0, 0, 0, 0, 0, 1, 0);
            item.equipped = 1;
            item.unpaid = 1;
        }
        pc.equipment = {1, 2, 3, 4};
        GiveStartingKit(game.world.pc, game.RandomSource());
        // n counts the leading present slots. The kit must be packed from slot 0 with no gaps,
        // because any present slot after n fails the check that it is empty.
        int n = 0;
        while (n < BackpackSize && pc.backpack[n].present)
            ++n;
        counts.insert(n);
        for (int slot = 0; slot < BackpackSize; ++slot) {
            const TItem& item = pc.backpack[slot];
            if (slot < n) {
                // With the final set of sorts, this limits kit items to weapons, armour, potions
                // and wands, all new, unequipped and paid for.
                ASSERT_LE(item.sort, isWand);
                ASSERT_EQ(item.equipped, 0);
                ASSERT_EQ(item.unpaid, 0);
                sorts.insert(item.sort);
            } else {
                ASSERT_EQ(item.present, 0);
                // Cleared slots also lose the equipped flag that was set above.
                ASSERT_EQ(item.equipped, 0);
            }
        }
        ASSERT_EQ(pc.equipment, (std::array<std::uint8_t, EquipmentCount>{1, 2, 3, 4}));
    }
    // Over 400 seeded rolls the kit holds only one or two items, and each of the four sorts
    // appears at least once.
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
    EXPECT_EQ(sorts, (std::set<int>{isWeapon, isArmor, isPotion, isWand}));
}

// KitText writes one CRLF-ended line per present slot in slot order and skips empty slots such as
// 1, 4 and 6.
TEST(KitText, OneLinePerPresentItemInSlotOrder)
{
    TPC pc;
    pc.Reset();
    pc.backpack[0] = MakeItem("", isWeapon, moIron, 0, 2, -1, 1, 3, 0, 0);
    pc.backpack[2] = MakeItem("Grimfang", isWeapon, moMithril, 7, -3, 4, 2, 8, 0, 0);
    pc.backpack[3] = MakeItem("", isArmor, moAdamantium, atHelmet, 0, 0, 0, 0, 0, 6);
    pc.backpack[5] = MakeItem("", isPotion, moIron, ptHealing, 0, 0, 0, 0, 2, 0);
    pc.backpack[7] = MakeItem("Zapper", isWand, moIron, 2, 0, 0, 0, 0, 5, 0);
    pc.backpack[9] = MakeItem("", isSpecial, moEthernium, 0, 0, 0, 0, 0, 1, 0);
    pc.backpack[19] = MakeItem("", isArmor, moIron, atBoots, 0, 0, 0, 0, 0, 1);
    // Signs are printed as they are, so a -1 bonus reads "+-1". A name goes in quotes after the
    // material, the potion line shows no material, and the special item prints its material alone.
    EXPECT_EQ(KitText(pc), "iron knife (+2,1d3+-1)\r\n"
                           "mithril \"Grimfang\" longsword (+-3,2d8+4)\r\n"
                           "adamantium helmet (AC6)\r\n"
                           "healing potion (drinks 2)\r\n"
                           "iron \"Zapper\" lightning wand (charges 5)\r\n"
                           "ethernium\r\n"
                           "iron boots (AC1)\r\n");
    // With no present slot the text is empty, not a lone line break.
    pc.backpack.fill(TItem{});
    EXPECT_EQ(KitText(pc), "");
}

// GenerateRoll rolls the given race, class and sex, gives the kit, and returns text fields that
// equal the character's own text methods.
TEST(GenerateRoll, ShowsTheRolledRecordAndItsKit)
{
    TScriptedFrontend frontend;
    TGame game(frontend, SeededRandom(3));
    TGenerateView view = GenerateRoll(game.world.pc, game.RandomSource(), rcOrc, clFighter, sxFemale);
    TPC& pc = game.world.pc;
    EXPECT_EQ(pc.race, rcOrc);
    EXPECT_EQ(pc.pcClass, clFighter);
    EXPECT_EQ(pc.sex, sxFemale);
    EXPECT_EQ(view.name, pc.Name());
    EXPECT_EQ(view.attributes, pc.AttributeText());
    EXPECT_EQ(view.points, pc.PointsText());
    EXPECT_EQ(view.armourClass, "Armor Class: 5"); // orc 2 + fighter 3, nothing worn
    EXPECT_EQ(view.skills, pc.SkillText());
    EXPECT_EQ(view.kit, KitText(pc));
    // The view's kit is never empty, because the kit always holds at least one item.
    EXPECT_FALSE(view.kit.empty());
}

} // namespace
