// Item words, making items, their texts, prices, map look and stored form.
#include "items/item.h"

#include <array>

#include "base/byte_io.h"

namespace {

// SortWords and SortGlyphs are indexed by the TItmSort value, so their five entries must follow
// the enum's order.
constexpr std::array<std::string_view, ItmSortCount> SortWords = {
    "weapon", "armor", "potion", "wand", "special"};
constexpr std::array<char, ItmSortCount> SortGlyphs = {')', ']', '!', '\\', '?'};

// Indexed by TMadeof. moNone gives the empty word, so a potion's text starts straight with its
// type word.
constexpr std::array<std::string_view, MadeofCount> MaterialWords = {
    "iron", "mithril", "adamantium", "ethernium", ""};

// Indexed by item.type. The position also sets the price through t = type + 1.
constexpr std::array<std::string_view, 10> WeaponWords = {
    "knife", "dagger", "shortsword", "flail", "mace",
    "battle axe", "pike", "longsword", "spear", "club"};
constexpr std::array<std::string_view, 3> ArmorWords = {"boots", "helmet", "plate"};
constexpr std::array<std::string_view, 9> PotionWords = {
    "healing", "intellect", "willpower", "dexterity", "extra healing",
    "vigor", "strenght", "ultra healing", "magical"};
constexpr std::array<std::string_view, 3> WandWords = {"ice", "fire", "lightning"};
constexpr std::array<std::string_view, 4> SpecialWords = {
    "teleport device", "temporal grenade", "shock rod", "mp3-player"};

// Map colours, indexed by a potion's type and by any other item's material.
constexpr std::array<std::uint8_t, 10> ItemColours = {8, 7, 5, 14, 12, 2, 3, 4, 13, 14};
// Colour of an item whose index lies outside the table (only a damaged record has one).
constexpr std::uint8_t UnknownItemColour = 7;

template <std::size_t N>
std::string_view WordAt(const std::array<std::string_view, N>& words, int index)
{
    // Any index outside the table, including a negative one or a byte read from a damaged record,
    // gives an empty view instead of reading past the array.
    if (index < 0 || index >= static_cast<int>(N))
        return {};
    return words[static_cast<std::size_t>(index)];
}

// Prices are reckoned on 32-bit signed numbers that wrap around like the machine's, without
// the undefined behaviour of overflowing a signed int.
std::int32_t Add(std::int32_t a, std::int32_t b)
{
    // The sum is taken on unsigned 32-bit values, which wrap modulo 2^32: 2147483647 + 1 comes
    // back as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The sort part of the description, without its closing ")"; false for an unknown sort.
bool SortPart(const TItem& item, std::string& text)
{
    // The word and count are fetched for every sort. An unknown sort ignores them and falls
    // through to false.
    std::string_view word = ItemTypeWord(item.sort, item.type);
    std::string count = std::to_string(ItemCount(item));
    switch (item.sort) {
    case isWeapon:
        // Value 2, Dice1 1, Dice2 8 and Mod2 1 give " longsword (+2,1d8+1". The caller adds ")" so
        // that ShopItemText can put the price after it.
        text += " " + std::string(word) + " (" + SignedText(item.value) + "," +
                std::to_string(item.Dice1) + "d" + std::to_string(item.Dice2) +
                SignedText(item.Mod2);
        return true;
    case isArmor:
        text += " " + std::string(word) + " (AC" + std::to_string(item.value);
        return true;
    case isPotion:
        text += std::string(word) + " potion (drinks " + count;
        return true;
    case isWand:
        text += " " + std::string(word) + " wand (charges " + count;
        return true;
    case isSpecial:
        text += std::string(word) + " (charges " + count;
        return true;
    }
    // For an unknown sort nothing is appended and the callers add no ")", so the text is only the
    // head.
    return false;
}

// Material word and name: the part every description starts with.
std::string TextHead(const TItem& item)
{
    std::string text(MadeofWord(item.material));
    if (item.named)
        text += " \"" + item.name + "\"";
    return text;
}

}  // namespace

std::string_view ItmSortWord(int sort)
{
    return WordAt(SortWords, sort);
}

std::string_view MadeofWord(int material)
{
    return WordAt(MaterialWords, material);
}

int ItemTypeCount(int sort)
{
    switch (sort) {
    // The counts come from the table sizes: 10 weapons, 3 armours, 9 potions, 3 wands and 4
    // specials.
    case isWeapon: return static_cast<int>(WeaponWords.size());
    case isArmor: return static_cast<int>(ArmorWords.size());
    case isPotion: return static_cast<int>(PotionWords.size());
    case isWand: return static_cast<int>(WandWords.size());
    case isSpecial: return static_cast<int>(SpecialWords.size());
    }
    return 0;
}

std::string_view ItemTypeWord(int sort, int type)
{
    switch (sort) {
    case isWeapon: return WordAt(WeaponWords, type);
    case isArmor: return WordAt(ArmorWords, type);
    case isPotion: return WordAt(PotionWords, type);
    case isWand: return WordAt(WandWords, type);
    case isSpecial: return WordAt(SpecialWords, type);
    }
    return {};
}

TItem MakeItem(std::string_view name, TItmSort sort, TMadeof material, std::uint8_t type,
               std::int32_t mod1, std::int32_t mod2, std::int32_t dice1, std::int32_t dice2,
               std::uint8_t count, std::int32_t ac)
{
    TItem item;
    item.present = 1;
    // An empty name leaves named at 0 and name empty.
    if (!name.empty()) {
        item.named = 1;
        item.name = CutShortString(name);
    }
    item.sort = sort;
    item.type = type;
    // Whatever material is passed, a potion gets moNone.
    item.material = sort == isPotion ? moNone : material;
    // Only the fields of the sort are set; the rest keep their default 0. An unknown sort keeps
    // none of the numbers.
    switch (sort) {
    case isWeapon:
        item.value = mod1;
        item.Mod2 = mod2;
        item.Dice1 = dice1;
        item.Dice2 = dice2;
        break;
    case isArmor:
        item.value = ac;
        break;
    case isPotion:
    case isWand:
    case isSpecial:
        // Goes through SetItemCount so value holds only the count byte.
        SetItemCount(item, count);
        break;
    }
    return item;
}

std::string SignedText(std::int32_t n)
{
    // Zero counts as non-negative and gets "+0".
    return n >= 0 ? "+" + std::to_string(n) : std::to_string(n);
}

std::string ItemText(const TItem& item)
{
    std::string text = TextHead(item);
    if (SortPart(item, text))
        text += ")";
    return text;
}

std::string ShopItemText(const TItem& item, int depth)
{
    std::string text = TextHead(item);
    // The price is appended only when the sort part was written, so an unknown sort shows no
    // price.
    if (SortPart(item, text))
        text += ") (unpaid " + std::to_string(ItemPrice(item, depth)) + " gold)";
    return text;
}

std::int32_t ItemPrice(const TItem& item, int depth)
{
    // Type and material are counted from 1, so index 0 still adds to the price.
    const std::int32_t t = item.type + 1;
    const std::int32_t m = item.material + 1;
    const std::int32_t count = ItemCount(item);
    std::int32_t p = 0;
    switch (item.sort) {
    case isWeapon:
        // An iron longsword (t=8, m=1) with value 2 and Mod2 1 costs 800 + 100 + 225*3 = 1575.
        // Negative bonuses can push the sum below 0, and it is then held at 0.
        p = Add(Add(100 * t, 100 * m), Mul(25 * t + 25 * m, Add(item.value, item.Mod2)));
        if (p < 0)
            p = 0;
        break;
    case isArmor:
        // An iron helmet (t=2, m=1) with AC 2 costs 200 + 300 + 400 = 900.
        p = Add(100 * t + 300 * m, Mul(200, item.value));
        if (p < 0)
            p = 0;
        break;
    case isPotion:
        // Count 3 of type 0 (t=1) costs 300 + 10 = 310. Count is at most 255 and t at most 256, so
        // plain arithmetic stays far inside 32 bits.
        p = count * 100 * t + 10 * t;
        break;
    case isWand:
        // 500*t is divided by 3 before the count multiplies it. With t=1, count 2 and m=1 the
        // price is 166*2 + 100 + 50 = 482.
        p = (500 * t / 3) * count + 100 * t + 50 * m;
        break;
    case isSpecial:
        p = 10000;
        break;
    }
    // A named item costs three times as much, with the same wrapping multiply.
    if (item.named)
        p = Mul(p, 3);
    // Depths from 40 divide the price by 4, 30..39 by 3 and 20..29 by 2. 1575 at depth 25 gives
    // 787, since integer division drops the remainder.
    std::int32_t divisor = depth >= 40 ? 4 : depth >= 30 ? 3 : depth >= 20 ? 2 : 1;
    return p / divisor;
}

char ItemGlyph(const TItem& item)
{
    // The sort is an unsigned byte, so only the upper bound needs checking.
    if (item.sort >= ItmSortCount)
        return ' ';
    return SortGlyphs[item.sort];
}

std::uint8_t ItemColour(const TItem& item)
{
    // Potions are coloured by type and every other item by material. Both are bytes, so the index
    // is never negative, and 10 or above gives UnknownItemColour.
    int index = item.sort == isPotion ? int{item.type} : int{item.material};
    if (index >= static_cast<int>(ItemColours.size()))
        return UnknownItemColour;
    return ItemColours[static_cast<std::size_t>(index)];
}

void WriteItem(TByteWriter& out, const TItem& item)
{
    // The field order must match ReadItem. Four bytes, the name, three bytes and four 32-bit
    // numbers make 44 when the name takes 21 bytes.
    out.U8(item.equipped);
    out.U8(item.present);
    out.U8(item.named);
    out.U8(item.unpaid);
    out.ShortString(item.name);
    out.U8(item.sort);
    out.U8(item.type);
    out.U8(item.material);
    out.I32(item.value);
    out.I32(item.Mod2);
    out.I32(item.Dice1);
    out.I32(item.Dice2);
}

TItem ReadItem(TByteReader& in)
{
    TItem item;
    item.equipped = in.U8();
    item.present = in.U8();
    item.named = in.U8();
    item.unpaid = in.U8();
    item.name = in.ShortString();
    // Any byte 0..255 is cast straight into the enum. The other operations treat values past the
    // table as unknown.
    item.sort = static_cast<TItmSort>(in.U8());
    item.type = in.U8();
    item.material = static_cast<TMadeof>(in.U8());
    item.value = in.I32();
    item.Mod2 = in.I32();
    item.Dice1 = in.I32();
    item.Dice2 = in.I32();
    return item;
}
