// The rules of sensing and of the four mind powers.
#include "mind/powers.h"

#include <array>

#include "play/monster_defeat.h"
#include "world/level_monsters.h"
#include "world/sight.h"
#include "world/world.h"

namespace {

// Indexed by the TPower value, so the order here must match the enum values 0 to 3.
constexpr std::array<const char*, PowerCount> PowerNames = {"Calm Beast", "Will Bash", "Slow Fiend",
                                                           "Mind Blast"};

// Skill thresholds of the sense levels: a skill above T[i] reaches level i + 1.
constexpr std::array<int, 7> MindcrafterThresholds = {0, 5, 10, 20, 30, 45, 60};
// SenseLevel counts how many of these thresholds the skill strictly exceeds. For example, a
// non-Mindcrafter with skill 55 exceeds 0, 10, 20, 30 and 50 but not 80, so it reaches level 5.
constexpr std::array<int, 7> OtherThresholds = {0, 10, 20, 30, 50, 80, 99};

constexpr const char* SenseNothingText = "You sense nothing. Nothing at all...";
constexpr const char* SensePrefix = "You sense presense of ";
constexpr const char* SenseSuffix = " monsters.";
constexpr const char* GreatPowerText = " You feel the great power of mind!";
constexpr const char* CastTimePrefix = "Cast time = ";
constexpr const char* CastTimeSuffix = " turns";
constexpr const char* FailsText = "Your mindpower fails you.";
constexpr const char* HurtsText = "Aaa-a-a-a-a-a-a-arrrggggghhhh, it hurts.";
constexpr const char* GraspText = "You grasp at the mind of ";

// The cast's success chance out of 100 is (bonus + Mindcraft quality) / divisor. perTurn feeds
// CastPower's countdown of targets between turns, and Will Bash also divides Intelligence by
// divisor.
struct TCastConstants {
    int perTurn;  // targets per turn
    int bonus;
    int divisor;
};

// Non-Mindcrafters get will / 4 as perTurn, no bonus, and divisor 4 for Calm Beast or 2 otherwise.
// Mindcrafters get perTurn 1 and divisor 1, plus a drawn bonus for Calm Beast or Will Bash. For
// example, a non-Mindcrafter with quality 60 casting Will Bash succeeds when the draw is at most
// 30.
TCastConstants CastConstants(TPlay& play, TPower power)
{
    const TPC& pc = play.pc();
    if (pc.pcClass != clMindcrafter)
        return {pc.Will() / 4, 0, power == pwCalmBeast ? 4 : 2};
    int bonus = 0;
    if (power == pwCalmBeast)
        bonus = 30 + play.Random(20);
    else if (power == pwWillBash)
        bonus = 20 + play.Random(20);
    return {1, bonus, 1};
}

// The effect on a living monster; true when it died.
bool ApplyPower(TPlay& play, TPower power, int slot, int divisor)
{
    TMonster& m = play.level().Monsters[static_cast<std::size_t>(slot)];
    // The name is taken before any defeat, so the messages can still name the monster.
    const std::string name = MonsterNameText(play.level(), slot);
    const std::string grasp = GraspText + name;
    switch (power) {
    case pwCalmBeast:
        if (m.movementMode == mmApproach) {
            m.attitude = atNeutral;
            m.movementMode = mmRandom;
            play.AddMessage(grasp + ". You calm " + name + ".");
        } else {
            play.AddMessage(grasp + ", but nothing happens.");
        }
        return false;
    case pwWillBash: {
        m.attitude = atHostile;
        m.movementMode = mmRandom;
        play.AddMessage(grasp + ". You hurt the " + name + ".");
        const TPC& pc = play.pc();
        // Integer division happens before the multiply. For example, Intelligence 18 with divisor
        // 2 and a draw of 3 gives 9 * 4 = 36; at experience level 5 with a draw of 1, it adds 10,
        // for 46 in all.
        int damage = pc.Intelligence() / divisor * (play.Random(8) + 1);
        damage += pc.experienceLevel * (play.Random(2) + 1);
        m.hitPoints -= damage;
        if (m.hitPoints > 0)
            return false;
        DefeatMonster(play, slot, TDefeatMessage::dmKill);
        return true;
    }
    case pwSlowFiend:
        // Only one value of the 50 possible draws gives the drastic slow.
        if (play.Random(50) == 33) {
            m.attitude = atHostile;
            m.movementMode = mmStay;
            m.actionDelay = 90000;
            play.AddMessage(grasp + ". You drastically slow " + name + ".");
        } else {
            m.actionDelay = 5000 + play.Random(5000);
            play.AddMessage(grasp + ". You slow " + name + ".");
        }
        return false;
    case pwMindBlast:
        m.attitude = atHostile;
        m.movementMode = mmStay;
        play.AddMessage(grasp + ". You blast the mind of " + name + ".");
        // Mind Blast never checks hit points: every successful blast removes the monster.
        DefeatMonster(play, slot, TDefeatMessage::dmNone);
        return true;
    }
    return false;
}

} // namespace

const char* PowerName(TPower power)
{
    // An out-of-range power gets an empty name instead of an array read past the end.
    return power >= 0 && power < PowerCount ? PowerNames[static_cast<std::size_t>(power)] : "";
}

int SenseLevel(int pcClass, int mindcraftSkill)
{
    const auto& t = pcClass == clMindcrafter ? MindcrafterThresholds : OtherThresholds;
    int level = 0;
    // The comparison is strict, so skill 0 stays at level 0. For example, a Mindcrafter with skill
    // 25 passes 0, 5, 10 and 20 but not 30, giving level 4.
    while (level < static_cast<int>(t.size()) && mindcraftSkill > t[static_cast<std::size_t>(level)])
        ++level;
    return level;
}

std::string SenseHeading(int senseLevel, int liveMonsters)
{
    if (senseLevel <= 0)
        return SenseNothingText;
    std::string text = SensePrefix + std::to_string(liveMonsters) + SenseSuffix;
    if (senseLevel >= 7)
        text += GreatPowerText;
    return text;
}

// The test relies on the enum values being 0 to 3 in offer order.
bool PowerOffered(TPower power, int senseLevel)
{
    // Calm Beast from level 4, Will Bash from 5, Slow Fiend from 6, Mind Blast at 7.
    return senseLevel >= 4 + static_cast<int>(power);
}

std::vector<TSensedMonster> SensedMonsters(const TWorld& world, int senseLevel)
{
    std::vector<TSensedMonster> sensed;
    if (senseLevel < 2)
        return sensed;
    const TLevel& level = world.CurrentLevel();
    const int radius = SightRadius(world);
    // Every slot of the array, so a free slot left by a death is never listed and a living
    // monster behind it is.
    for (int slot = 0; slot < level.MonsterCount(); ++slot) {
        const TMonster& m = level.Monsters[static_cast<std::size_t>(slot)];
        if (!m.alive || !InRadius(world.pc, radius, m.column, m.row))
            continue;
        // Level 2 lists only the speed text; level 3 and above list the full stats.
        sensed.push_back({senseLevel == 2 ? MonsterSpeedText(level, slot) : MonsterStatsText(level, slot), slot});
    }
    return sensed;
}

std::string CastTimeText(const TPC& pc, int checked)
{
    if (checked <= 0)
        return {};
    // A Mindcrafter casts on will div 4 targets per turn; below will 4 every target takes a turn.
    int perTurn = pc.pcClass == clMindcrafter ? pc.Will() / 4 : 1;
    if (perTurn < 1)
        perTurn = 1;
    // This is a rounding-up division. For example, 10 targets at 3 per turn take 4 turns.
    const int turns = (checked + perTurn - 1) / perTurn;
    return CastTimePrefix + std::to_string(turns) + CastTimeSuffix;
}

void CastPower(TPlay& play, TCastTurns& turns, TPower power, const std::vector<int>& slots)
{
    const TCastConstants k = CastConstants(play, power);
    int n = k.perTurn;
    int kills = 0;
    for (int slot : slots) {
        if (turns.CharacterDead())
            break;
        // The countdown starts at perTurn. With perTurn 3, a turn passes before the 3rd, 6th and
        // later targets; with perTurn 1, before every target. When perTurn is 0 or less, n stays
        // at or below 0, so a turn passes before each target.
        if (--n <= 0) {
            n = k.perTurn;
            if (!turns.CharacterDead())
                turns.PassTurn();
        }
        const int r = play.Random(100);
        // A draw above the chance fails. A character who died during the turn just passed also
        // fails.
        if ((k.bonus + play.pc().Quality(qlMindcraft)) / k.divisor < r || turns.CharacterDead()) {
            play.AddMessage(FailsText);
            continue;
        }
        // A slot that holds no living monster (never, while slots stay put during the cast;
        // but a power must not act on an empty record).
        if (!IsLiveMonster(play.level(), slot))
            continue;
        const std::uint8_t kind = play.level().Monsters[static_cast<std::size_t>(slot)].kind;
        if (kind == mkSkeleton || kind == mkZombie) {
            play.AddMessage(HurtsText);
            // An undead target ends the whole cast, not just this target.
            break;
        }
        if (ApplyPower(play, power, slot, k.divisor))
            ++kills;
    }
    // Compaction waits until after the loop, so the slot numbers in `slots` keep pointing at the
    // same monsters throughout the cast.
    for (int i = 0; i < kills; ++i)
        CompactMonsters(play.level());
    // This is the closing turn, skipped when perTurn left n at 0 or below.
    if (n > 0 && !turns.CharacterDead())
        turns.PassTurn();
}
