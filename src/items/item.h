// The item record: every weapon, armour, potion, wand and special object of the game is one
// TItem, whether it lies in the backpack, in a monster's hands or in a pile on the floor. This
// file holds the record, the words that name items, how an item is made from given values, its
// description texts, its price, its map glyph and colour, and its 44-byte stored form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TByteReader;
class TByteWriter;

// The five sorts. A record read from a file may hold any byte here; every operation treats a
// value outside 0..4 as "any other sort".
enum TItmSort : std::uint8_t {
    isWeapon = 0,
    isArmor = 1,
    isPotion = 2,
    isWand = 3,
    isSpecial = 4,
};
constexpr int ItmSortCount = 5;

enum TMadeof : std::uint8_t {
    moIron = 0,
    moMithril = 1,
    moAdamantium = 2,
    moEthernium = 3,
    moNone = 4,  // no material: every potion has it
};
constexpr int MadeofCount = 5;

// Armour types: where the armour is worn.
enum TArmorType : std::uint8_t {
    atBoots = 0,
    atHelmet = 1,
    atPlate = 2,
};

// Potion types: what drinking does.
enum TPotionType : std::uint8_t {
    ptHealing = 0,
    ptIntellect = 1,
    ptWillpower = 2,
    ptDexterity = 3,
    ptExtraHealing = 4,
    ptVigor = 5,
    ptStrength = 6,
    ptUltraHealing = 7,
    ptMagical = 8,
};

// Bytes of one item in the saved game.
constexpr int ItemRecordSize = 44;

// One item. `present` 0 marks an empty slot; the other fields are then meaningless. Fields
// that the sort does not use are 0. `value` is Mod1 for a weapon, the AC for an armour, and
// for potions, wands and special items the count (drinks or charges) in its low byte.
struct TItem {
    std::uint8_t equipped = 0;  // 1 while the character wears or wields it
    std::uint8_t present = 0;
    std::uint8_t named = 0;     // 1: an artefact with its own name
    std::uint8_t unpaid = 0;    // 1: shop goods, to be bought before they are owned
    std::string name;           // at most 20 characters; meaningful when named is 1
    TItmSort sort = isWeapon;
    std::uint8_t type = 0;      // index into the type words of the sort
    TMadeof material = moIron;
    std::int32_t value = 0;
    std::int32_t Mod2 = 0;      // weapon: damage bonus
    std::int32_t Dice1 = 0;     // weapon: number of damage dice
    std::int32_t Dice2 = 0;     // weapon: sides of each die

    bool operator==(const TItem&) const = default;
};

// The drinks or charges of a potion, wand or special item: the low byte of value.
inline std::uint8_t ItemCount(const TItem& item)
{
    return static_cast<std::uint8_t>(item.value & 0xFF);
}
// Sets the count; the upper three bytes of value become 0.
inline void SetItemCount(TItem& item, std::uint8_t count)
{
    item.value = count;
}

// Words. An index outside its table gives the empty word.
std::string_view ItmSortWord(int sort);
std::string_view MadeofWord(int material);
// Number of type words of a sort (0 for an unknown sort).
int ItemTypeCount(int sort);
std::string_view ItemTypeWord(int sort, int type);

// Makes a present, owned, unequipped item. A non-empty name makes it a named item (cut to 20
// characters). A potion always gets material moNone. Only the numbers the sort uses are kept:
// weapon mod1, mod2, dice1, dice2; armour ac; potion, wand and special count.
TItem MakeItem(std::string_view name, TItmSort sort, TMadeof material, std::uint8_t type,
               std::int32_t mod1, std::int32_t mod2, std::int32_t dice1, std::int32_t dice2,
               std::uint8_t count, std::int32_t ac);

// A number with its sign always shown, as item and attack texts write bonuses: "+3", "+0", "-2".
std::string SignedText(std::int32_t n);

// The description used in every list and message, e.g. "iron longsword (+2,1d8+1)".
std::string ItemText(const TItem& item);
// The description of shop goods with their price on the given level, e.g.
// "iron helmet (AC2) (unpaid 900 gold)".
std::string ShopItemText(const TItem& item, int depth);
// The price on level `depth` (0..99): deeper levels sell for less.
std::int32_t ItemPrice(const TItem& item, int depth);

// The map glyph of the item's sort (' ' for an unknown sort) and its palette colour.
char ItemGlyph(const TItem& item);
std::uint8_t ItemColour(const TItem& item);

// The 44-byte stored form. A name longer than 20 characters is written cut; the bytes behind
// the name's length are written as zero.
void WriteItem(TByteWriter& out, const TItem& item);
TItem ReadItem(TByteReader& in);
