// Random items: a quality tier drawn for a requested band, and an item of a sort made at it.
#include "items/random_items.h"

#include <algorithm>

#include "base/byte_io.h"
#include "base/random_name.h"

namespace {

// ---- Quality ----

// One row of the band table: the tiers given for r := Random(101) above each threshold, checked
// from the highest threshold down, and the tiers of every lower r: base + Random(spread).
struct TBandRow {
    // Checked in order from index 0, with thresholds falling, so the first threshold r exceeds
    // picks the tier.
    int thresholds[5];  // r > thresholds[i] gives tiers[i]; unused entries are 101
    int tiers[5];
    int otherBase;
    int otherSpread;
};

// In band 0, r=100 gives tier 8, r=70 gives 4, and r=50 falls to 0 + Random(4). Rows 5..8 reverse
// the sense: a high r gives a low tier 0..4, and the remaining r draws 5 + Random(4).
const TBandRow BandTable[QualityBandCount] = {
    {{99, 96, 90, 80, 65}, {8, 7, 6, 5, 4}, 0, 4},
    {{96, 90, 80, 65, 101}, {8, 7, 6, 5, 0}, 0, 5},
    {{90, 80, 70, 60, 101}, {8, 7, 6, 5, 0}, 0, 5},
    {{85, 75, 60, 55, 101}, {8, 7, 6, 5, 0}, 0, 5},
    {{75, 65, 50, 30, 101}, {8, 7, 6, 5, 0}, 0, 5},
    {{90, 75, 65, 50, 30}, {0, 1, 2, 3, 4}, 5, 4},
    {{93, 85, 75, 60, 55}, {0, 1, 2, 3, 4}, 5, 4},
    {{96, 90, 80, 70, 60}, {0, 1, 2, 3, 4}, 5, 4},
    {{99, 96, 90, 80, 65}, {0, 1, 2, 3, 4}, 5, 4},
};

} // namespace

int QualityTier(TRandom& random, int band)
{
    // An out-of-range band returns without drawing, so the random sequence is not advanced.
    if (band < 0 || band >= QualityBandCount)
        return 0;
    const TBandRow& row = BandTable[band];
    int r = random.Random(101);
    for (int i = 0; i < 5; ++i)
        if (r > row.thresholds[i])
            return row.tiers[i];
    // A second draw happens only when no threshold was passed.
    int tier = random.Random(row.otherSpread);
    return row.otherBase + tier;
}

TItem MakeRandomItem(TRandom& random, int sort, int band, bool unpaid)
{
    int tier = QualityTier(random, band);
    // Quality is the sum of two draws bounded by the tier, held at 8 at most. It becomes the type
    // index, which armour and wands later replace.
    int quality = random.Random(tier);
    quality += random.Random(tier);
    quality = std::min(8, quality);

    TItem item;
    bool named = false;
    // An item is named only when one draw hits 77 and the next beats 80 - 9*band. For band 5 that
    // means above 35. The extra draw happens only after a 77, so the number of draws varies.
    if (random.Random(101) == 77) {
        int r = random.Random(101);
        named = r > 80 - 9 * band;
    }
    if (named) {
        item.named = 1;
        // RandomName takes draws from the same source, after the naming draws.
        item.name = CutShortString(RandomName(random, 2, 5));
    }
    item.equipped = 0;
    item.present = 1;
    item.unpaid = unpaid ? 1 : 0;
    item.sort = static_cast<TItmSort>(sort);
    item.type = static_cast<std::uint8_t>(quality);
    // The argument is (tier+1)/3: tier 8 gives 3, and tiers 0 and 1 give 0.
    int material = random.Random((tier + 1) / 3);
    item.material = static_cast<TMadeof>(material);

    switch (sort) {
    case isWeapon: {
        int mod1 = random.Random(4);
        // Named weapons multiply each bonus by 2 + Random(2), drawn after that bonus.
        mod1 += random.Random(quality);
        if (named)
            mod1 *= 2 + random.Random(2);
        int mod2 = random.Random(4);
        mod2 += random.Random(quality);
        if (named)
            mod2 *= 2 + random.Random(2);
        // Ethernium gives two dice. The sides are quality + 3, so quality 5 without a name gives
        // 1d8.
        int dice1 = material == moEthernium ? 2 : 1;
        int dice2 = quality + 3;
        if (named) {
            dice1 *= 1 + random.Random(2);
            dice2 *= 1 + random.Random(2);
        }
        item.value = mod1;
        item.Mod2 = mod2;
        item.Dice1 = dice1;
        item.Dice2 = dice2;
        break;
    }
    case isArmor: {
        // Armour draws its own type. AC = (1 + draw) * (material + 1) + type: a draw of 1 in
        // mithril as a helmet gives 2*2 + 1 = 5, or 15 when named.
        int type = random.Random(3);
        int ac = 1 + random.Random(3);
        ac = ac * (material + 1) + type;
        if (named)
            ac *= 3;
        item.type = static_cast<std::uint8_t>(type);
        item.value = ac;
        break;
    }
    case isPotion: {
        // The material draw has already been made above, so replacing it with moNone does not
        // change the draw order.
        item.material = moNone;
        int count = 1 + random.Random(4);
        if (named)
            count *= 3;
        SetItemCount(item, static_cast<std::uint8_t>(count));
        break;
    }
    case isWand: {
        // Wands draw their type separately, with the same (tier+1)/3 bound as the material.
        int type = random.Random((tier + 1) / 3);
        item.type = static_cast<std::uint8_t>(type);
        int count;
        // Named wands get 3 * (material + Random(5)) charges, and others get material + 1 +
        // Random(4). The count is stored as one byte.
        if (named)
            count = 3 * (material + random.Random(5));
        else
            count = material + 1 + random.Random(4);
        SetItemCount(item, static_cast<std::uint8_t>(count));
        break;
    }
    default:
        break;  // special items and unknown sorts carry no numbers
    }
    return item;
}
