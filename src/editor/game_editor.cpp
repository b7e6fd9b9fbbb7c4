// The game editor's rules.
#include "editor/game_editor.h"

#include <cctype>

#include "creatures/pc.h"
#include "play/monster_defeat.h"
#include "items/item.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"
#include "world/world.h"

namespace {

constexpr const char* ItemMadeText = "Something is lying at your feet.";
constexpr const char* CheaterSuffix = ", the CHEATER.";
constexpr const char* FallenStarText = " was killed by fallen star";
constexpr const char* RefusalMiddle = " must be a whole number from ";

// Any number past this is out of every field's range; reading stops growing there.
constexpr long long ReadCeiling = 1'000'000'000'000LL;

// Accepts blanks only as spaces, then an optional '+' or '-', then at least one digit and nothing
// else. For example, " -12 " gives -12, while "12a", "-" and "" fail.
bool ParseWhole(const std::string& text, long long& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        n = n > ReadCeiling ? n : n * 10 + (text[i] - '0');
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return false;
    value = negative ? -n : n;
    return true;
}

} // namespace

bool ReadEditorNumber(const std::string& text, long long fallback, long long min, long long max,
                      long long& value)
{
    // The fallback goes through the same range test, so a fallback outside min..max is refused
    // too.
    if (!ParseWhole(text, value))
        value = fallback;
    return value >= min && value <= max;
}

std::string EditorRefusalText(const char* what, long long min, long long max)
{
    return std::string(what) + RefusalMiddle + std::to_string(min) + " to " + std::to_string(max) + ".";
}

std::vector<std::string> EditorLevelNames()
{
    std::vector<std::string> names;
    // Every level number gets an entry. Levels without a name of their own are named by their
    // number.
    for (int n = 0; n < LevelCount; ++n) {
        switch (n) {
        case VillageLevel: names.emplace_back("Helia village"); break;
        case RuinsLevel: names.emplace_back("ruins of Vestmoor"); break;
        case HallLevel: names.emplace_back("very strange place"); break;
        case DwarfTownLevel: names.emplace_back("dwarftown"); break;
        case ChaosPlaneLevel: names.emplace_back("chaos plane"); break;
        default: names.push_back(std::to_string(n) + " lvl of dungeon");
        }
    }
    return names;
}

// Counts only quests whose title is not empty. With titles at quests 0, 2 and 3, a titleIndex of 1
// gives quest 2 and a titleIndex of 3 gives -1.
int QuestOfTitle(const TQuests& quests, int titleIndex)
{
    if (titleIndex < 0)
        return -1;
    for (int q = 0; q < QuestCount; ++q)
        if (!quests[q].title.empty() && titleIndex-- == 0)
            return q;
    return -1;
}

void RevealLevel(TLevel& level)
{
    for (int x = 0; x < MapColumns; ++x)
        for (int y = 0; y < MapRows; ++y)
            level.Tile(x, y).Known = 1;
}

// Compaction waits until after the loop, so the slot numbers stay valid while the monsters are
// being defeated one by one.
void KillAllMonsters(TPlay& play)
{
    TLevel& level = play.level();
    for (int slot = 0; slot < level.MonsterCount(); ++slot)
        if (IsLiveMonster(level, slot))
            DefeatMonster(play, slot, TDefeatMessage::dmHitAndKill);
    CompactMonsters(level);
}

void PutItemAtFeet(TPlay& play, const TItem& item)
{
    AddItemAt(play.level(), play.pc().column, play.pc().row, item);
    play.AddMessage(ItemMadeText);
}

std::string CheaterFirstLine(const TPC& pc) { return pc.Name() + CheaterSuffix; }

std::string CheaterDeathLine(const TPC& pc, int level)
{
    // The pronoun depends on the text of the sex. Any value whose text is not "Male", including an
    // out-of-range value with empty text, gives "She".
    const std::string pronoun = pc.SexText() == "Male" ? "He" : "She";
    return pronoun + FallenStarText + PlaceName(level) + ".";
}
