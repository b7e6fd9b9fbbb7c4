// Item records: making, describing, pricing, map look, and the 44-byte stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_io.h"
#include "items/item.h"

namespace {

// Takes the numbers in the order the text shows them, (+mod1,dice1ddice2+mod2), and passes them in
// MakeItem's order of mod1, mod2, dice1, dice2. For example, the longsword (+2,1d8+1) is
// Weapon(moIron, 7, 2, 1, 8, 1).
TItem Weapon(TMadeof material, std::uint8_t type, int mod1, int dice1, int dice2, int mod2,
             std::string_view name = "")
{
    return MakeItem(name, isWeapon, material, type, mod1, mod2, dice1, dice2, 0, 0);
}
// The armour class goes in MakeItem's last argument; for armour that number ends up in value, as
// the MakeItem test shows.
TItem Armor(TMadeof material, std::uint8_t type, int ac, std::string_view name = "")
{
    return MakeItem(name, isArmor, material, type, 0, 0, 0, 0, 0, ac);
}
// The count is MakeItem's ninth argument: the drinks of a potion, or the charges of a wand or
// special item. It is a byte, so it is at most 255.
TItem Counted(TItmSort sort, TMadeof material, std::uint8_t type, std::uint8_t count,
              std::string_view name = "")
{
    return MakeItem(name, sort, material, type, 0, 0, 0, 0, count, 0);
}

// Writes one item into a fresh buffer, so the result is that item's stored form alone and its size
// can be checked against ItemRecordSize.
std::vector<std::uint8_t> Bytes(const TItem& item)
{
    std::vector<std::uint8_t> bytes;
    TByteWriter out(bytes);
    WriteItem(out, item);
    return bytes;
}

// Reads a little-endian signed 32-bit number. The top byte is widened to unsigned before the shift
// by 24, so a byte of 0x80 or more does not shift into the sign of int. FE FF FF FF gives -2.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One expected price. The what text labels a failing case, and depth is the dungeon level passed
// to ItemPrice.
struct PriceCase {
    const char* what;
    TItem item;
    int depth;
    std::int32_t price;
};

// The helmet cases bracket each step of the level divisor: 1 below 20, 2 for 20 to 29, 3 for 30 to
// 39 and 4 from 40, so 900 becomes 450, 300 and 225. A name triples the price (900 to 2700, 10000
// to 30000) and the division truncates (10000 / 3 = 3333). Healing potions cost 10 plus 100 a
// drink, and a sum below zero gives 0.
TEST(ItemPrice, FollowsTheRuleOfEachSortNameAndDepth)
{
    TItem helmet = Armor(moIron, atHelmet, 2);
    TItem special = Counted(isSpecial, moEthernium, 3, 9);
    const PriceCase cases[] = {
        {"iron helmet AC2 on level 5", helmet, 5, 900},
        {"the same on level 25", helmet, 25, 450},
        {"the same on level 45", helmet, 45, 225},
        {"the named helmet on level 5", Armor(moIron, atHelmet, 2, "Crown"), 5, 2700},
        {"divisor 1 up to level 19", helmet, 19, 900},
        {"divisor 2 from level 20", helmet, 20, 450},
        {"divisor 2 up to level 29", helmet, 29, 450},
        {"divisor 3 from level 30", helmet, 30, 300},
        {"divisor 3 up to level 39", helmet, 39, 300},
        {"divisor 4 from level 40", helmet, 40, 225},
        {"healing potion with 3 drinks", Counted(isPotion, moNone, ptHealing, 3), 0, 310},
        {"healing potion with 0 drinks", Counted(isPotion, moNone, ptHealing, 0), 0, 10},
        {"magical potion with 255 drinks", Counted(isPotion, moNone, ptMagical, 255), 0,
         255 * 900 + 90},
        {"mithril wand of fire with 4 charges", Counted(isWand, moMithril, 1, 4), 0, 1632},
        {"every special item costs 10000", special, 0, 10000},
        {"a named special item", Counted(isSpecial, moNone, 0, 1, "Gizmo"), 0, 30000},
        {"a special item on level 35, truncated", special, 35, 3333},
        {"iron longsword (+2,1d8+1)", Weapon(moIron, 7, 2, 1, 8, 1), 0, 1575},
        {"weapon with a large negative sum", Weapon(moIron, 0, -50, 1, 4, -60), 0, 0},
        {"armour with a large negative AC", Armor(moAdamantium, atPlate, -100), 0, 0},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(ItemPrice(c.item, c.depth), c.price) << c.what;

    // Sort 9 lies outside the sorts used here; its price is 0.
    TItem odd = helmet;
    odd.sort = static_cast<TItmSort>(9);
    EXPECT_EQ(ItemPrice(odd, 0), 0) << "unknown sort";
}

// The stored numbers are multiplied as 32-bit integers, so these cases pin the wrapped results.
TEST(ItemPrice, ExtremeStoredNumbersWrapLikeThirtyTwoBitArithmetic)
{
    // 200 + 50 * 2^30 wraps to a negative sum, which the floor turns into 0.
    EXPECT_EQ(ItemPrice(Weapon(moIron, 0, 1 << 30, 1, 4, 0), 0), 0);
    // 300 + 300 + 200 * 2^30 wraps to 600.
    EXPECT_EQ(ItemPrice(Armor(moIron, atPlate, 1 << 30), 0), 600);
}

// Each expected text is the material word, the quoted name if any, the type word, then the numbers
// in brackets in the form of the sort. The strings are compared exactly, spelling and spacing
// included.
TEST(ItemText, DescribesEachSortAsTheGameWritesIt)
{
    // With sort 5 only the material word is left; no type word or numbers follow it.
    TItem odd = Armor(moMithril, atBoots, 1);
    odd.sort = static_cast<TItmSort>(5);
    // The healing potion is made with moIron, yet it shows no material word, because MakeItem
    // turns a potion's material into moNone.
    const std::pair<TItem, std::string> cases[] = {
        {Weapon(moIron, 7, 2, 1, 8, 1), "iron longsword (+2,1d8+1)"},
        {Weapon(moMithril, 1, -1, 2, 4, -3), "mithril dagger (-1,2d4-3)"},
        {Weapon(moIron, 9, 0, 1, 6, 0), "iron club (+0,1d6+0)"},
        {Weapon(moAdamantium, 7, 5, 2, 6, 3, "Erik's Choice"),
         "adamantium \"Erik's Choice\" longsword (+5,2d6+3)"},
        {Armor(moIron, atHelmet, 2), "iron helmet (AC2)"},
        {Armor(moIron, atBoots, -2), "iron boots (AC-2)"},
        {Counted(isPotion, moIron, ptHealing, 3), "healing potion (drinks 3)"},
        {Counted(isPotion, moNone, ptStrength, 1), "strenght potion (drinks 1)"},
        // A potion has no material word, so its name comes first, straight before the type.
        {Counted(isPotion, moNone, ptMagical, 1, "Elixir"), " \"Elixir\"magical potion (drinks 1)"},
        {Counted(isWand, moMithril, 1, 4), "mithril fire wand (charges 4)"},
        {Counted(isSpecial, moNone, 0, 2), "teleport device (charges 2)"},
        // Only without a material does a special item begin with its type word.
        {Counted(isSpecial, moIron, 2, 1), "ironshock rod (charges 1)"},
        {odd, "mithril"},
    };
    for (const auto& [item, text] : cases)
        EXPECT_EQ(ItemText(item), text);
}

// The suffix carries ItemPrice at the given depth, so the helmet shows 900 on level 5 and 450 on
// level 25, the same numbers as the price test.
TEST(ItemText, ShopTextAddsThePriceOfTheCurrentLevel)
{
    EXPECT_EQ(ShopItemText(Armor(moIron, atHelmet, 2), 5), "iron helmet (AC2) (unpaid 900 gold)");
    EXPECT_EQ(ShopItemText(Armor(moIron, atHelmet, 2), 25), "iron helmet (AC2) (unpaid 450 gold)");
    EXPECT_EQ(ShopItemText(Weapon(moIron, 7, 2, 1, 8, 1), 0),
              "iron longsword (+2,1d8+1) (unpaid 1575 gold)");
    EXPECT_EQ(ShopItemText(Counted(isPotion, moNone, ptHealing, 3), 0),
              "healing potion (drinks 3) (unpaid 310 gold)");
    // A sort with no text of its own gets no price suffix either, which leaves only the material
    // word.
    TItem odd = Armor(moIron, atHelmet, 2);
    odd.sort = static_cast<TItmSort>(5);
    EXPECT_EQ(ShopItemText(odd, 0), "iron") << "no price part for an unknown sort";
}

// Ten numbers go in, but each sort keeps only its own. A weapon keeps mod1 as value plus Mod2 and
// the dice, and drops count 5 and AC 6. Armour keeps AC 6 as value. A wand keeps count 200 as
// value, which ItemCount reads back.
TEST(MakeItem, KeepsOnlyTheNumbersOfTheSort)
{
    // A new item starts present, not equipped, not unpaid, and unnamed when the name is empty.
    TItem weapon = MakeItem("", isWeapon, moMithril, 3, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(weapon.present, 1);
    EXPECT_EQ(weapon.equipped, 0);
    EXPECT_EQ(weapon.unpaid, 0);
    EXPECT_EQ(weapon.named, 0);
    EXPECT_EQ(weapon.name, "");
    EXPECT_EQ(weapon.sort, isWeapon);
    EXPECT_EQ(weapon.type, 3);
    EXPECT_EQ(weapon.material, moMithril);
    EXPECT_EQ(weapon.value, 1);
    EXPECT_EQ(weapon.Mod2, 2);
    EXPECT_EQ(weapon.Dice1, 3);
    EXPECT_EQ(weapon.Dice2, 4);

    TItem armor = MakeItem("", isArmor, moIron, atPlate, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(armor.value, 6);
    EXPECT_EQ(armor.Mod2, 0);
    EXPECT_EQ(armor.Dice1, 0);
    EXPECT_EQ(armor.Dice2, 0);

    TItem wand = MakeItem("", isWand, moEthernium, 2, 1, 2, 3, 4, 200, 6);
    EXPECT_EQ(wand.value, 200);
    EXPECT_EQ(ItemCount(wand), 200);
    EXPECT_EQ(wand.Mod2 | wand.Dice1 | wand.Dice2, 0);
}

TEST(MakeItem, PotionsHaveNoMaterialAndLongNamesAreCut)
{
    // The adamantium given for the vigor potion is replaced by moNone.
    EXPECT_EQ(MakeItem("", isPotion, moAdamantium, ptVigor, 0, 0, 0, 0, 2, 0).material, moNone);
    // The name is 24 characters and is cut to its first 20; named is set because a name was given.
    TItem named = MakeItem("A name of twenty-five ch", isSpecial, moNone, 3, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(named.named, 1);
    EXPECT_EQ(named.name, "A name of twenty-fiv");
}

// The glyph follows the sort alone. The colour follows the material, except for potions: their
// material is moNone, and their colour comes from the potion type, as healing giving 8 rather than
// moNone's 12 shows.
TEST(ItemLook, GlyphBySortAndColourByMaterialOrPotionType)
{
    EXPECT_EQ(ItemGlyph(Weapon(moIron, 0, 0, 1, 4, 0)), ')');
    EXPECT_EQ(ItemGlyph(Armor(moIron, 0, 1)), ']');
    EXPECT_EQ(ItemGlyph(Counted(isPotion, moNone, 0, 1)), '!');
    EXPECT_EQ(ItemGlyph(Counted(isWand, moIron, 0, 1)), '\\');
    EXPECT_EQ(ItemGlyph(Counted(isSpecial, moNone, 0, 1)), '?');

    const std::pair<TMadeof, int> materials[] = {
        {moIron, 8}, {moMithril, 7}, {moAdamantium, 5}, {moEthernium, 14}, {moNone, 12}};
    for (const auto& [material, colour] : materials)
        EXPECT_EQ(ItemColour(Armor(material, atPlate, 1)), colour) << int(material);
    EXPECT_EQ(ItemColour(Counted(isPotion, moNone, ptHealing, 1)), 8);
    EXPECT_EQ(ItemColour(Counted(isPotion, moNone, ptStrength, 1)), 3);
    EXPECT_EQ(ItemColour(Counted(isPotion, moNone, ptMagical, 1)), 13);
}

// The out-of-range sort 200 and material 250 give a blank glyph, colour 7 and an empty material
// word.
TEST(ItemLook, DamagedRecordsStayInsideTheTables)
{
    TItem item = Armor(moIron, atPlate, 1);
    item.sort = static_cast<TItmSort>(200);
    item.material = static_cast<TMadeof>(250);
    EXPECT_EQ(ItemGlyph(item), ' ');
    EXPECT_EQ(ItemColour(item), 7);
    EXPECT_EQ(MadeofWord(250), "");
    // Weapon type 77 has no word, so the empty type word leaves two spaces between the material
    // and the numbers.
    TItem weapon = Weapon(moIron, 77, 1, 1, 4, 0);
    EXPECT_EQ(ItemText(weapon), "iron  (+1,1d4+0)");
}

// The 44 bytes are four one-byte flags (all 1 here), a length byte and 20 name bytes padded with
// zeros. Then come the sort, type and material bytes, and four little-endian 32-bit numbers at 28,
// 32, 36 and 40.
TEST(ItemRecord, FieldsSitAtTheirStoredOffsets)
{
    // Mod2 258 is 0x0102, so two of its bytes are non-zero and their order is checked; mod1 -2
    // checks the sign bytes.
    TItem item = Weapon(moAdamantium, 7, -2, 3, 8, 258, "Bane");
    item.equipped = 1;
    item.unpaid = 1;
    std::vector<std::uint8_t> b = Bytes(item);
    ASSERT_EQ(b.size(), std::size_t(ItemRecordSize));
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[4], 4);
    EXPECT_EQ(std::string(b.begin() + 5, b.begin() + 9), "Bane");
    for (int i = 9; i < 25; ++i)
        EXPECT_EQ(b[i], 0) << "name tail at " << i;
    EXPECT_EQ(b[25], isWeapon);
    EXPECT_EQ(b[26], 7);
    EXPECT_EQ(b[27], moAdamantium);
    EXPECT_EQ(b[28], 0xFE);
    EXPECT_EQ(I32At(b, 28), -2);
    EXPECT_EQ(b[32], 2);
    EXPECT_EQ(b[33], 1);
    EXPECT_EQ(I32At(b, 36), 3);
    EXPECT_EQ(I32At(b, 40), 8);

    // A potion keeps its count in the value field at 28, so 250 fills the low byte only.
    TItem potion = Counted(isPotion, moNone, ptVigor, 250);
    b = Bytes(potion);
    EXPECT_EQ(b[28], 250);
    EXPECT_EQ(b[29] | b[30] | b[31], 0) << "the count's upper bytes stay 0";
}

// The cases cover an all-default item, a name of exactly 20 characters, a negative AC and a full
// 255 charges. Each must read back equal and use up exactly the 44 bytes.
TEST(ItemRecord, RoundTripsAndCutsOverlongNames)
{
    const TItem items[] = {
        TItem{},
        Weapon(moEthernium, 9, -7, 2, 12, 5, "Twenty characters!!!"),
        Armor(moMithril, atBoots, -3),
        Counted(isWand, moIron, 2, 255),
    };
    for (const TItem& item : items) {
        std::vector<std::uint8_t> b = Bytes(item);
        TByteReader in(b);
        EXPECT_EQ(ReadItem(in), item);
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(in.Remaining(), 0u);
    }

    // Setting the name directly bypasses MakeItem's cut, so the writer itself stores only 20
    // characters and a length byte of 20.
    TItem longName = Armor(moIron, atPlate, 4);
    longName.named = 1;
    longName.name = "a name far longer than twenty";
    std::vector<std::uint8_t> b = Bytes(longName);
    ASSERT_EQ(b.size(), std::size_t(ItemRecordSize));
    EXPECT_EQ(b[4], 20);
    TByteReader in(b);
    EXPECT_EQ(ReadItem(in).name, "a name far longer th");
}

// Cutting the record to 30 of its 44 bytes leaves ReadItem short of data, and the reader reports
// this through Failed.
TEST(ItemRecord, ShortInputFailsTheReader)
{
    std::vector<std::uint8_t> b = Bytes(Armor(moIron, atPlate, 4));
    b.resize(30);
    TByteReader in(b);
    ReadItem(in);
    EXPECT_TRUE(in.Failed());
}

}  // namespace
