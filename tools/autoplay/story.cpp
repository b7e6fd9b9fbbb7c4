// The story walker's choices and its answers to the game's windows.
#include "story.h"

#include <algorithm>
#include <string>
#include <array>
#include <cstdlib>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/menu.h"
#include "game/windows/mindcraft.h"
#include "game/windows/pick_up_model.h"
#include "game/view.h"
#include "mind/powers.h"
#include "talk/chat.h"
#include "talk/gift.h"

namespace {

constexpr int WizardDepth = 7;
constexpr int ChaosDepth = 24;
// The experience level it wants before it wakes the wizard's guard.
constexpr int GrindLevel = 12;
// A foe with more hit points than this is offered gifts rather than blows, when it is alone.
constexpr int PeaceHitPoints = 150;
// Actions without any experience after which the hunt is over.
constexpr long HuntPatience = 3000;
const char* const ElderName = "Halenger";
const char* const PaulinaName = "Paulina";
const char* const LyraName = "Lyra";
const char* const ErikName = "Erik Deerhorn";
const char* const WizardName = "Torumak";
const char* const ErikSword = "Erik's Choice";
// A question in the chat: the word "quest" and none of the words of the groups tried before it.
const char* const AskQuest = "Tell me about the quest.";
const char* const AskHealing = "Can you heal me.";

TStoryKey Key(int key, char ch, std::string name, std::uint8_t modifiers = kmNone)
{
    return TStoryKey{key, modifiers, ch, std::move(name)};
}

// A command letter as the window sends it: the virtual-key code of the upper-case letter and
// the character it produces.
TStoryKey Letter(char ch)
{
    const char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return Key(upper, ch, std::string(1, ch), ch >= 'A' && ch <= 'Z' ? kmShift : kmNone);
}

TStoryKey Pad(int dx, int dy)
{
    static constexpr int Digit[3][3] = {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}};
    const int digit = Digit[dx + 1][dy + 1];
    return Key(vk::Numpad0 + digit, static_cast<char>('0' + digit), "pad" + std::to_string(digit));
}

TStoryKey Towards(int x, int y, int tx, int ty) { return Pad((tx > x) - (tx < x), (ty > y) - (ty < y)); }

TStoryKey Rest() { return Letter('.'); }

bool Walkable(char g)
{
    return g != GlyphWall && g != GlyphWater && g != GlyphTree && g != GlyphMountain && g != 0;
}

int Distance(int x0, int y0, int x1, int y1) { return std::max(std::abs(x0 - x1), std::abs(y0 - y1)); }

bool IsHealing(const TItem& item)
{
    return item.sort == isPotion &&
           (item.type == ptHealing || item.type == ptExtraHealing || item.type == ptUltraHealing);
}

// What a weapon deals on average, before the character's own share.
int WeaponScore(const TItem& item) { return item.Dice1 * (item.Dice2 + 1) / 2 + item.value + item.Mod2; }

const TItemPile* PileAt(const TLevel& level, int x, int y)
{
    for (const TItemPile& pile : level.Piles)
        if (pile.alive == 1 && pile.column == x && pile.row == y)
            return &pile;
    return nullptr;
}

int MonsterOn(const TLevel& level, int x, int y)
{
    for (std::size_t i = 0; i < level.Monsters.size(); ++i)
        if (level.Monsters[i].alive == 1 && level.Monsters[i].column == x && level.Monsters[i].row == y)
            return static_cast<int>(i);
    return -1;
}

// A shop owner close enough to the cell to take the money (the rule of buying).
bool OwnerNear(const TLevel& level, int x, int y)
{
    for (const TMonster& m : level.Monsters)
        if (m.alive == 1 && (m.kind == mkShopkeeper || m.kind == mkHalfElvenHealer) &&
            std::abs(m.column - x) <= 10 && std::abs(m.row - y) <= 5)
            return true;
    return false;
}

// The character's best weapon score and armour value per type among what it carries.
struct TGearScore {
    int weapon = -1000;
    std::array<int, 3> armour{-1000, -1000, -1000};
    int gifts = 0;  // weapons, wands and oddities it could give away
};
// The gifts it keeps for a foe it would rather make peace with.
constexpr int GiftStock = 10;

TGearScore Carried(const TPC& pc)
{
    TGearScore s;
    for (const TItem& item : pc.backpack) {
        if (item.present != 1)
            continue;
        if (item.sort == isWeapon || item.sort == isWand || item.sort == isSpecial)
            ++s.gifts;
        if (item.sort == isWeapon)
            s.weapon = std::max(s.weapon, WeaponScore(item));
        else if (item.sort == isArmor && item.type < 3)
            s.armour[item.type] = std::max(s.armour[item.type], item.value);
    }
    return s;
}

int FreeSlots(const TPC& pc)
{
    int n = 0;
    for (const TItem& item : pc.backpack)
        n += item.present != 1;
    return n;
}

// Whether the walker wants the item, given what it carries (score) and its gold; buying is
// for healing only, and only where the owner takes the money.
bool Wanted(const TItem& item, const TGearScore& carried, int gold, int depth, bool ownerNear)
{
    if (item.present != 1)
        return false;
    if (item.unpaid == 1) {
        // Bought only where the owner takes the money: healing, and better arms.
        if (!ownerNear || ItemPrice(item, depth) > gold)
            return false;
        if (IsHealing(item))
            return true;
        if (item.sort == isArmor)
            return item.type < 3 && item.value > carried.armour[item.type];
        if (item.sort == isWeapon)
            return WeaponScore(item) > carried.weapon + 2;
        return false;
    }
    if (item.named == 1 && item.name == ErikSword)
        return true;
    switch (item.sort) {
    case isWeapon: return WeaponScore(item) > carried.weapon || carried.gifts < GiftStock;
    case isArmor: return item.type < 3 && item.value > carried.armour[item.type];
    case isPotion: return true;
    default: return carried.gifts < GiftStock;  // wands and oddities: light gifts
    }
}

// The hit points of a roll as the Generate window shows them: the points text's first line,
// "HP:" and the number.
int RolledHitPoints(const TGenerateView& view)
{
    const std::string& text = view.points;
    return text.rfind("HP:", 0) == 0 ? std::atoi(text.c_str() + 3) : 0;
}

} // namespace

// --- the windows ---------------------------------------------------------------------------

int TStoryFrontend::ShowMsgBox(const std::string& text, const std::string& caption, int kind)
{
    ++questions;
    if (kind == mbYesNoSwap) {
        // Changes places with a creature in the way, or stays; attacks only the prey it hunts.
        const bool attack = plan.attack;
        plan.attack = false;
        return attack ? mrYes : mrSwap;
    }
    if (kind != mbYesNo)
        return mrOk;
    if (caption == "Buy item" || caption == "Sell item")
        return mrYes;
    if (text.rfind("I heal you for", 0) == 0 || text.rfind("Do you take", 0) == 0)
        return mrYes;
    return mrNo;  // rare goods at a price, and every other question
}

bool TStoryFrontend::RunGenerateWindow(TGenerateModel& model)
{
    // As a player meets the window: it rolls once as it opens, with the first entry of each list
    // (a human male fighter); the player picks a troll in the race list and a barbarian in the
    // class list, each change rolling afresh, then presses Reroll until the hit points please.
    // A troll barbarian has the most hit points and the fastest healing.
    struct TChoice {
        int race, cls, sex;
    };
    static constexpr TChoice Opening{0, 0, 0};
    static constexpr TChoice Wanted{rcTroll, clBarbarian, sxMale};
    static_assert(Wanted.sex == Opening.sex, "the sex list stays as it opens");
    TGenerateView view = model.Roll(Opening.race, Opening.cls, Opening.sex);
    rolls = 1;
    view = model.Roll(Wanted.race, Opening.cls, Opening.sex);
    view = model.Roll(Wanted.race, Wanted.cls, Opening.sex);
    rolls += 2;
    for (int i = 0; i < 30 && RolledHitPoints(view) < 200; ++i) {
        view = model.Roll(Wanted.race, Wanted.cls, Wanted.sex);
        ++rolls;
    }
    model.name = view.name;
    return true;
}

void TStoryFrontend::RunInventoryWindow(TInventoryModel& model)
{
    // The window refreshes as it opens and after each Use that found an item; Drop reads the
    // tick boxes of the last refresh.
    TInventoryView view = model.Refresh();
    for (int slot : plan.use)
        if (model.Use(slot))
            view = model.Refresh();
    if (!plan.drop.empty()) {
        std::array<bool, BackpackSize> ticked{};
        for (int slot : plan.drop)
            ticked[static_cast<std::size_t>(slot)] = view.slots[static_cast<std::size_t>(slot)].enabled;
        model.Drop(ticked);
    }
    plan.use.clear();
    plan.drop.clear();
}

void TStoryFrontend::RunPickUpWindow(TPickUpModel& model)
{
    const std::array<TPileSlotView, PileSlotCount> slots = model.Activate();
    std::array<bool, PileSlotCount> ticked{};
    if (m_game != nullptr) {
        const TPC& pc = m_game->world.pc;
        const TLevel& level = m_game->world.dungeon.Current();
        const int depth = m_game->world.dungeon.CurrentLevel;
        if (const TItemPile* pile = PileAt(level, pc.column, pc.row)) {
            TGearScore carried = Carried(pc);
            int gold = pc.gold;
            int room = FreeSlots(pc);
            const bool owner = OwnerNear(level, pc.column, pc.row);
            for (int j = 0; j < PileSlotCount && room > 0; ++j) {
                const TItem& item = pile->slots[static_cast<std::size_t>(j)];
                if (!slots[static_cast<std::size_t>(j)].enabled || !Wanted(item, carried, gold, depth, owner))
                    continue;
                ticked[static_cast<std::size_t>(j)] = true;
                --room;
                if (item.unpaid == 1)
                    gold -= ItemPrice(item, depth);
                if (item.sort == isWeapon || item.sort == isWand || item.sort == isSpecial)
                    ++carried.gifts;
                if (item.sort == isWeapon)
                    carried.weapon = std::max(carried.weapon, WeaponScore(item));
                else if (item.sort == isArmor && item.type < 3)
                    carried.armour[item.type] = std::max(carried.armour[item.type], item.value);
            }
        }
    }
    model.Take(ticked);
}

bool TStoryFrontend::RunGiveWindow(TGiveModel& model)
{
    for (const TGiveChoice& choice : model.Choices())
        if (choice.slot == m_giveSlot) {
            model.Give(choice.slot);
            return true;
        }
    return false;
}

void TStoryFrontend::RunChatWindow(TChatModel& model)
{
    model.Activate();
    // Gifts to one creature until it is hostile no more, or the gifts run out.
    if (plan.peaceSlot >= 0 && m_game != nullptr) {
        const std::string slotText = std::to_string(plan.peaceSlot);
        for (int gift : plan.gifts) {
            const auto& monsters = m_game->world.dungeon.Current().Monsters;
            const auto slot = static_cast<std::size_t>(plan.peaceSlot);
            if (slot >= monsters.size() || monsters[slot].alive != 1 || monsters[slot].attitude != atHostile)
                break;
            const std::vector<std::string>& slots = model.Slots();
            const auto at = std::find(slots.begin(), slots.end(), slotText);
            if (at == slots.end())
                break;
            model.Select(static_cast<int>(at - slots.begin()));
            m_giveSlot = gift;
            model.GiveItem();
        }
        m_giveSlot = -1;
    }
    const std::vector<std::string>& addressees = model.Addressees();
    for (std::size_t i = 0; i < addressees.size(); ++i) {
        if (addressees[i].find(plan.who) == std::string::npos)
            continue;
        model.Select(static_cast<int>(i));
        if (plan.giveSlot >= 0) {
            m_giveSlot = plan.giveSlot;
            model.GiveItem();
            m_giveSlot = -1;
        } else {
            model.Send(plan.line);
        }
        break;
    }
    model.Deactivate();
    plan.who.clear();
    plan.line.clear();
    plan.giveSlot = -1;
    plan.peaceSlot = -1;
    plan.gifts.clear();
}

void TStoryFrontend::RunMindcraftWindow(TMindcraftModel& model)
{
    const TPower power = static_cast<TPower>(plan.power);
    if (plan.power >= 0 && model.ListShown() && model.Offered(power)) {
        std::vector<int> checked;
        for (std::size_t i = 0; i < model.Entries().size(); ++i)
            if (std::find(plan.targets.begin(), plan.targets.end(), model.Entries()[i].slot) != plan.targets.end())
                checked.push_back(static_cast<int>(i));
        if (!checked.empty())
            model.Cast(power, checked);
    }
    plan.power = -1;
    plan.targets.clear();
}

// --- the walker ----------------------------------------------------------------------------

TStoryKey TStoryWalker::Next(const TGame& game)
{
    ++m_actions;
    switch (game.mode) {
    case gmTitle:
        m_goal = "create a character";
        return Letter('C');
    case gmDead:
        m_goal = "dead";
        return Key(vk::Enter, 0, "enter");
    case gmPlaying:
        return Playing(game);
    default:
        m_goal = "back to play";
        return Key(vk::Escape, 0, "escape");
    }
}

bool TStoryWalker::Visible(const TGame& game, int slot) const
{
    const std::string prefix = std::to_string(slot) + "$";
    for (const std::string& entry : VisibleMonsterList(game))
        if (entry.rfind(prefix, 0) == 0)
            return true;
    return false;
}

int TStoryWalker::FindMonster(const TGame& game, int kind, const char* name) const
{
    const auto& monsters = game.world.dungeon.Current().Monsters;
    for (std::size_t i = 0; i < monsters.size(); ++i)
        if (monsters[i].alive == 1 && monsters[i].kind == kind && monsters[i].name.rfind(name, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

int TStoryWalker::HealingSlot(const TGame& game) const
{
    // The smallest healing that does: plain healing first, the stronger ones when badly hurt.
    const TPC& pc = game.world.pc;
    const int missing = pc.MaxHitPoints() - pc.HitPoints();
    int best = -1, bestRank = 1000;
    for (int i = 0; i < BackpackSize; ++i) {
        const TItem& item = pc.backpack[static_cast<std::size_t>(i)];
        if (item.present != 1 || !IsHealing(item))
            continue;
        const int heals = item.type == ptHealing ? 20 : item.type == ptExtraHealing ? 100 : 300;
        const int rank = heals >= missing ? heals : 1000 - heals;  // enough and smallest, else largest
        if (rank < bestRank) {
            bestRank = rank;
            best = i;
        }
    }
    return best;
}

int TStoryWalker::HealingDrinks(const TGame& game) const
{
    int n = 0;
    for (const TItem& item : game.world.pc.backpack)
        if (item.present == 1 && IsHealing(item))
            n += ItemCount(item);
    return n;
}

bool TStoryWalker::WantsPile(const TGame& game, int x, int y) const
{
    const TLevel& level = game.world.dungeon.Current();
    const TItemPile* pile = PileAt(level, x, y);
    if (pile == nullptr || FreeSlots(game.world.pc) == 0)
        return false;
    const TGearScore carried = Carried(game.world.pc);
    const bool owner = OwnerNear(level, x, y);
    for (const TItem& item : pile->slots)
        if (Wanted(item, carried, game.world.pc.gold, game.world.dungeon.CurrentLevel, owner))
            return true;
    return false;
}

bool TStoryWalker::PlanEquipment(const TGame& game, std::vector<int>& use) const
{
    const TPC& pc = game.world.pc;
    int bestWeapon = -1;
    std::array<int, 3> bestArmour{-1, -1, -1};
    for (int i = 0; i < BackpackSize; ++i) {
        const TItem& item = pc.backpack[static_cast<std::size_t>(i)];
        if (item.present != 1)
            continue;
        if (item.sort == isWeapon && !(item.named == 1 && item.name == ErikSword)) {
            if (bestWeapon < 0 || WeaponScore(item) > WeaponScore(pc.backpack[static_cast<std::size_t>(bestWeapon)]))
                bestWeapon = i;
        } else if (item.sort == isArmor && item.type < 3) {
            int& best = bestArmour[item.type];
            if (best < 0 || item.value > pc.backpack[static_cast<std::size_t>(best)].value)
                best = i;
        } else if (item.sort == isPotion && !IsHealing(item)) {
            use.push_back(i);  // strength, wits, speed of healing: all for good
        }
    }
    // Erik's sword is wielded only while nothing else is carried; it is for Erik.
    if (bestWeapon < 0)
        for (int i = 0; i < BackpackSize; ++i) {
            const TItem& item = pc.backpack[static_cast<std::size_t>(i)];
            if (item.present == 1 && item.sort == isWeapon && game.world.quests[ErikQuest].status >= qsCompleted)
                bestWeapon = i;
        }
    if (bestWeapon >= 0 && pc.backpack[static_cast<std::size_t>(bestWeapon)].equipped != 1)
        use.push_back(bestWeapon);
    for (int t = 0; t < 3; ++t)
        if (bestArmour[t] >= 0 && bestArmour[t] > -1 && pc.backpack[static_cast<std::size_t>(bestArmour[t])].equipped != 1 &&
            pc.backpack[static_cast<std::size_t>(bestArmour[t])].value > 0)
            use.push_back(bestArmour[t]);
    return !use.empty();
}

TStoryKey TStoryWalker::OpenInventory(std::vector<int> use, std::vector<int> drop)
{
    m_frontend.plan.use = std::move(use);
    m_frontend.plan.drop = std::move(drop);
    return Letter('I');
}

TStoryKey TStoryWalker::Talk(const TGame& game, int slot, const std::string& who, const std::string& line)
{
    const TMonster& m = game.world.dungeon.Current().Monsters[static_cast<std::size_t>(slot)];
    if (!Visible(game, slot))
        return StepTo(game, m.column, m.row, false);
    m_frontend.plan.who = who;
    m_frontend.plan.line = line;
    m_frontend.plan.giveSlot = -1;
    return Letter('C');
}

// The first step of a shortest walk to (tx, ty) over the cells the character can enter: floor,
// doors, stairs, open ground. Hostile creatures on the way are fought; others are walked round,
// and only when no way round exists bumped into (the walker then changes places with them).
TStoryKey TStoryWalker::StepTo(const TGame& game, int tx, int ty, bool roundFoes)
{
    const TPC& pc = game.world.pc;
    if (pc.column == tx && pc.row == ty)
        return Rest();
    m_frontend.plan.attack = false;
    TStoryKey key;
    if (PathStep(game, tx, ty, false, roundFoes, key) || PathStep(game, tx, ty, true, false, key))
        return key;
    return Towards(pc.column, pc.row, tx, ty);  // no walk leads there: straight on (digging)
}

bool TStoryWalker::PathStep(const TGame& game, int tx, int ty, bool bump, bool roundFoes, TStoryKey& key) const
{
    const TPC& pc = game.world.pc;
    const TLevel& level = game.world.dungeon.Current();
    std::array<std::int8_t, MapColumns * MapRows> blocked{};
    for (const TMonster& m : level.Monsters) {
        if (m.alive != 1 || (m.column == tx && m.row == ty))
            continue;
        if (m.attitude != atHostile) {
            if (!bump)
                blocked[static_cast<std::size_t>(m.column * MapRows + m.row)] = 1;
        } else if (roundFoes) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (TLevel::InMapArea(m.column + dx, m.row + dy))
                        blocked[static_cast<std::size_t>((m.column + dx) * MapRows + m.row + dy)] = 1;
        }
    }
    std::array<int, MapColumns * MapRows> from;
    from.fill(-1);
    std::array<int, MapColumns * MapRows> queue{};
    int head = 0, tail = 0;
    const int start = pc.column * MapRows + pc.row;
    const int goal = tx * MapRows + ty;
    from[static_cast<std::size_t>(start)] = start;
    queue[static_cast<std::size_t>(tail++)] = start;
    while (head < tail && from[static_cast<std::size_t>(goal)] < 0) {
        const int cell = queue[static_cast<std::size_t>(head++)];
        const int x = cell / MapRows, y = cell % MapRows;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = x + dx, ny = y + dy;
                if ((dx == 0 && dy == 0) || !TLevel::InMapArea(nx, ny))
                    continue;
                const int next = nx * MapRows + ny;
                if (from[static_cast<std::size_t>(next)] >= 0 || !Walkable(level.Tile(nx, ny).Glyph) ||
                    blocked[static_cast<std::size_t>(next)] != 0)
                    continue;
                from[static_cast<std::size_t>(next)] = cell;
                queue[static_cast<std::size_t>(tail++)] = next;
            }
    }
    if (from[static_cast<std::size_t>(goal)] < 0 || goal == start)
        return false;
    int step = goal;
    while (from[static_cast<std::size_t>(step)] != start)
        step = from[static_cast<std::size_t>(step)];
    key = Towards(pc.column, pc.row, step / MapRows, step % MapRows);
    return true;
}

TStoryKey TStoryWalker::WalkToStair(const TGame& game, bool down)
{
    const TPC& pc = game.world.pc;
    const TLevel& level = game.world.dungeon.Current();
    const int x = down ? level.DownStairX : level.UpStairX;
    const int y = down ? level.DownStairY : level.UpStairY;
    if (x == 0 && y == 0)
        return Rest();
    if (pc.column == x && pc.row == y)
        return Letter(down ? '>' : '<');
    return StepTo(game, x, y, false);
}

bool TStoryWalker::Stuck(const TGame& game)
{
    const TPC& pc = game.world.pc;
    const int depth = game.world.dungeon.CurrentLevel;
    if (pc.column != m_watchX || pc.row != m_watchY || depth != m_watchLevel) {
        m_watchX = pc.column;
        m_watchY = pc.row;
        m_watchLevel = depth;
        m_watchSince = m_actions;
        return false;
    }
    return m_actions - m_watchSince > 60;
}

TStoryKey TStoryWalker::Playing(const TGame& game)
{
    const TPC& pc = game.world.pc;
    const TLevel& level = game.world.dungeon.Current();
    const int depth = game.world.dungeon.CurrentLevel;
    const TQuests& quests = game.world.quests;
    const int hp = pc.HitPoints(), maxHp = std::max(1, pc.MaxHitPoints());
    const double health = static_cast<double>(hp) / maxHp;

    if (depth == 0 && m_lastLevel != 0)
        m_shopped = m_armoury = false;  // a new visit to the village
    m_lastLevel = depth;

    // Unstick: a few random steps when the character has stood on one cell too long.
    if (m_wander > 0) {
        --m_wander;
        m_goal = "unstick";
        return Pad(m_random.Random(3) - 1, m_random.Random(3) - 1);
    }

    // The hostile creature next to the character with the fewest hit points, and the closest
    // hostile one it can see.
    int adjacent = -1;
    for (std::size_t i = 0; i < level.Monsters.size(); ++i) {
        const TMonster& m = level.Monsters[i];
        if (m.alive != 1 || m.attitude != atHostile || Distance(m.column, m.row, pc.column, pc.row) > 1)
            continue;
        if (adjacent < 0 || m.hitPoints < level.Monsters[static_cast<std::size_t>(adjacent)].hitPoints)
            adjacent = static_cast<int>(i);
    }

    // Erik's sword ends Erik: given as soon as he is in view, before any fight.
    if (depth == WizardDepth && quests[ErikQuest].status == qsRunning) {
        const int erik = FindMonster(game, mkDwarfRenegade, ErikName);
        int sword = -1;
        for (int i = 0; i < BackpackSize; ++i) {
            const TItem& item = pc.backpack[static_cast<std::size_t>(i)];
            if (item.present == 1 && item.named == 1 && item.name == ErikSword && item.equipped != 1)
                sword = i;
        }
        if (erik >= 0 && sword >= 0 && Visible(game, erik)) {
            m_goal = "give Erik his sword";
            m_frontend.plan.who = ErikName;
            m_frontend.plan.giveSlot = sword;
            return Letter('C');
        }
        if (erik >= 0 && sword >= 0) {
            m_goal = "find Erik";
            const TMonster& m = level.Monsters[static_cast<std::size_t>(erik)];
            return StepTo(game, m.column, m.row, false);
        }
    }

    // The last of the wizard's guard left standing, too strong to fight, is offered gifts until
    // it makes peace: nobody else is left there to stir it up again.
    if (depth == WizardDepth && quests[TorumakQuest].status >= qsCompleted) {
        int foes = 0, foe = -1;
        for (std::size_t i = 0; i < level.Monsters.size(); ++i)
            if (level.Monsters[i].alive == 1 && level.Monsters[i].attitude == atHostile) {
                ++foes;
                foe = static_cast<int>(i);
            }
        std::vector<int> gifts;
        for (int i = 0; i < BackpackSize; ++i) {
            const TItem& item = pc.backpack[static_cast<std::size_t>(i)];
            if (item.present == 1 && item.equipped != 1 && !IsHealing(item))
                gifts.push_back(i);
        }
        if (foes == 1 && !gifts.empty() && level.Monsters[static_cast<std::size_t>(foe)].hitPoints > PeaceHitPoints &&
            Visible(game, foe)) {
            m_goal = "gifts for peace";
            m_frontend.plan.peaceSlot = foe;
            m_frontend.plan.gifts = gifts;
            return Letter('C');
        }
    }

    // Drinking when hurt takes no turn.
    if (health < 0.45 && HealingSlot(game) >= 0) {
        m_goal = "drink healing";
        return OpenInventory({HealingSlot(game)}, {});
    }
    // Hunting for experience it goes back to heal sooner: the way up is long.
    const bool hunting = pc.experienceLevel < GrindLevel && !m_huntOver && quests[TorumakQuest].status < qsCompleted;
    if (health < (hunting ? 0.55 : 0.35))
        m_recovering = true;
    if (health >= 0.9)
        m_recovering = false;

    // The mind powers against the creature next to it.
    if (adjacent >= 0) {
        const int sense = SenseLevel(pc.pcClass, pc.Skill(3));
        const TMonster& m = level.Monsters[static_cast<std::size_t>(adjacent)];
        const bool undead = m.kind == mkSkeleton || m.kind == mkZombie;
        if (!undead) {
            int power = -1;
            if (PowerOffered(pwMindBlast, sense))
                power = pwMindBlast;
            else if (PowerOffered(pwWillBash, sense))
                power = pwWillBash;
            else if (health < 0.5 && m.movementMode == mmApproach && PowerOffered(pwCalmBeast, sense))
                power = pwCalmBeast;
            if (power >= 0) {
                m_goal = "mind power";
                m_frontend.plan.power = power;
                m_frontend.plan.targets = {adjacent};
                return Letter('M');
            }
        }
        if (m_recovering && depth > 0 && pc.column == level.UpStairX && pc.row == level.UpStairY) {
            m_goal = "escape up";
            return Letter('<');
        }
        m_goal = "fight";
        return Towards(pc.column, pc.row, m.column, m.row);
    }

    if (Stuck(game) && m_goal != "rest" && m_goal != "heal") {
        m_wander = 3 + m_random.Random(5);
        m_watchSince = m_actions;
    }

    // Items underfoot, then the best of what it carries.
    if (WantsPile(game, pc.column, pc.row)) {
        m_fetchActions = 0;
        m_goal = "pick up";
        return Letter(',');
    }
    {
        std::vector<int> use;
        if (PlanEquipment(game, use)) {
            m_goal = "equip";
            return OpenInventory(use, {});
        }
    }

    // Badly hurt: up to the village, where Lyra heals for gold and nothing wanders in.
    if (m_recovering) {
        if (depth > 0) {
            m_goal = "retreat";
            if (pc.column == level.UpStairX && pc.row == level.UpStairY)
                return Letter('<');
            // Round the hostile creatures when a way round exists.
            TStoryKey key;
            if (PathStep(game, level.UpStairX, level.UpStairY, false, true, key))
                return key;
            return WalkToStair(game, false);
        }
        const int lyra = FindMonster(game, mkHalfElvenHealer, LyraName);
        if (lyra >= 0 && pc.gold >= maxHp - hp) {
            m_goal = "heal";
            return Talk(game, lyra, LyraName, AskHealing);
        }
        m_goal = "rest";
        return Rest();
    }

    // Free items in reach that it wants (the husband's chamber, what the dead leave).
    for (const TItemPile& pile : level.Piles) {
        if (pile.alive != 1 || Distance(pile.column, pile.row, pc.column, pc.row) > 12)
            continue;
        bool free = false;
        for (const TItem& item : pile.slots)
            free = free || (item.present == 1 && item.unpaid == 0);
        if (!free || !WantsPile(game, pile.column, pile.row))
            continue;
        const int on = MonsterOn(level, pile.column, pile.row);
        if (on >= 0 && level.Monsters[static_cast<std::size_t>(on)].movementMode == mmStay &&
            level.Monsters[static_cast<std::size_t>(on)].attitude != atHostile)
            continue;  // the elder stands on his dagger
        const long cell = depth * 10000L + pile.column * 100L + pile.row;
        if (m_givenUp.count(cell) != 0)
            continue;
        // Only what lies open: a pile behind a guard who stays put is left alone, and so is one
        // that could not be reached in a while.
        TStoryKey key;
        if (!PathStep(game, pile.column, pile.row, false, false, key))
            continue;
        // Fetching that picks nothing up for long (a pile it cannot reach, two piles that pull
        // it back and forth) gives up the pile it is going for.
        if (++m_fetchActions > 150) {
            m_fetchActions = 0;
            m_givenUp.insert(cell);
            continue;
        }
        m_goal = "fetch items at " + std::to_string(pile.column) + "," + std::to_string(pile.row);
        return key;
    }

    if (depth == 0) {
        if (quests[TorumakQuest].status == qsNotTaken ||
            (quests[TorumakQuest].status >= qsCompleted &&
             game.world.dungeon.Levels[WizardDepth].DownStairX == 0)) {
            const int elder = FindMonster(game, mkVillageElder, ElderName);
            if (elder >= 0) {
                m_goal = "ask the elder";
                return Talk(game, elder, ElderName, AskQuest);
            }
        }
        if (quests[ErikQuest].status == qsNotTaken) {
            const int paulina = FindMonster(game, mkWondergirl, PaulinaName);
            if (paulina >= 0) {
                m_goal = "ask Paulina";
                return Talk(game, paulina, PaulinaName, AskQuest);
            }
        }
        // The equipment in the husband's chamber.
        if (WantsPile(game, 55, 20)) {
            m_goal = "husband's chamber";
            return StepTo(game, 55, 20, false);
        }
        const int lyra = FindMonster(game, mkHalfElvenHealer, LyraName);
        if (lyra >= 0 && hp < maxHp * 9 / 10 && pc.gold >= maxHp - hp) {
            m_goal = "heal";
            return Talk(game, lyra, LyraName, AskHealing);
        }
        // Better arms from Zort's armoury, then healing potions from Lyra's shop, while the gold
        // lasts.
        if (!m_armoury || (!m_shopped && HealingDrinks(game) < 12)) {
            const bool armoury = !m_armoury;
            int best = -1, bestDistance = 1000;
            for (std::size_t i = 0; i < level.Piles.size(); ++i) {
                const TItemPile& pile = level.Piles[i];
                if (pile.alive != 1)
                    continue;
                if (armoury && (pile.column < 38 || pile.column > 43 || pile.row < 14 || pile.row > 15))
                    continue;
                if (!armoury && (pile.column < 60 || pile.column > 63 || pile.row < 4 || pile.row > 5))
                    continue;
                if (!WantsPile(game, pile.column, pile.row))
                    continue;
                const int d = Distance(pile.column, pile.row, pc.column, pc.row);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            if (best >= 0) {
                m_goal = armoury ? "buy arms" : "buy healing";
                return StepTo(game, level.Piles[static_cast<std::size_t>(best)].column,
                              level.Piles[static_cast<std::size_t>(best)].row, false);
            }
            if (armoury)
                m_armoury = true;
            else
                m_shopped = true;
            return Rest();
        }
        if (pc.experienceLevel >= GrindLevel || m_huntOver)
            m_prepared = true;  // healed and shopped for the wizard's guard
        m_goal = "down";
        return WalkToStair(game, true);
    }

    if (depth == WizardDepth) {
        // The wizard's treasure, when a walk leads there.
        TStoryKey treasure;
        if (WantsPile(game, 16, 8) && PathStep(game, 16, 8, true, false, treasure)) {
            m_goal = "the wizard's treasure";
            return treasure;
        }
        const int wizard = FindMonster(game, mkGreatWizard, WizardName);
        if (wizard >= 0 && quests[TorumakQuest].status == qsRunning) {
            m_goal = "ask Torumak";
            return Talk(game, wizard, WizardName, AskQuest);
        }
        if (level.DownStairX == 0) {
            m_goal = "back to the elder";
            return WalkToStair(game, false);
        }
    }

    // Strong enough for the wizard's guard? Until then it fights on the level above the wizard's,
    // where the depth pays the most experience.
    // A hunt that brings no experience for long (no prey left that it can reach, none wandering
    // in) ends where it stands.
    if (pc.experience != m_lastExperience) {
        m_lastExperience = pc.experience;
        m_experienceSince = m_actions;
    }
    if (m_actions - m_experienceSince > HuntPatience)
        m_huntOver = true;
    const bool ready = pc.experienceLevel >= GrindLevel || m_huntOver ||
                       quests[TorumakQuest].status >= qsCompleted;
    if (!ready && depth == WizardDepth - 1) {
        // Any creature of a generated level will do: while three or more live there, no new ones
        // wander in.
        int prey = -1, best = 1000;
        for (std::size_t i = 0; i < level.Monsters.size(); ++i) {
            const TMonster& m = level.Monsters[i];
            if (m.alive != 1 || (m.attitude != atHostile && level.FixedMap))
                continue;
            const int d = Distance(m.column, m.row, pc.column, pc.row) + (m.attitude == atHostile ? 0 : 5);
            if (d < best) {
                best = d;
                prey = static_cast<int>(i);
            }
        }
        if (prey >= 0) {
            m_goal = "hunt";
            const TMonster& m = level.Monsters[static_cast<std::size_t>(prey)];
            if (Distance(m.column, m.row, pc.column, pc.row) <= 1) {
                m_frontend.plan.attack = true;  // "Are you sure to attack friendly?" yes
                return Towards(pc.column, pc.row, m.column, m.row);
            }
            return StepTo(game, m.column, m.row, false);
        }
        m_goal = "wait for prey";
        return Rest();
    }
    if (!ready && depth == WizardDepth) {
        m_goal = "up to hunt";
        return WalkToStair(game, false);
    }

    // Back to the village for what only the village gives: the quests, and the open stair.
    const bool needVillage = quests[TorumakQuest].status == qsNotTaken || quests[ErikQuest].status == qsNotTaken ||
                             (ready && quests[TorumakQuest].status == qsRunning && !m_prepared) ||
                             (quests[TorumakQuest].status >= qsCompleted &&
                              game.world.dungeon.Levels[WizardDepth].DownStairX == 0);
    if (depth > 0 && depth <= WizardDepth && needVillage) {
        m_goal = "up to the village";
        return WalkToStair(game, false);
    }

    if (depth >= ChaosDepth) {
        m_goal = "at the bottom";
        return Rest();
    }
    m_goal = "down";
    return WalkToStair(game, true);
}
