// Melee combat between the character and the monsters.
#include "play/combat.h"

#include <algorithm>
#include <array>

#include "base/saturating.h"
#include "creatures/combat_text.h"
#include "creatures/pc.h"
#include "world/dungeon.h"
#include "world/level_monsters.h"
#include "world/level_piles.h"
#include "world/populate.h"
#include "world/quests.h"
#include "world/world.h"

namespace {

const char* const AttackFriendlyText = "Are you sure to attack friendly?";
const char* const AttackFriendlyCaption = "Attack friendly or neutral";
const char* const ResurrectedText = "You have been resurrected!";
const char* const ResurrectionSong = "RESUR.YM";
const char* const KillsYouText = " kills you. You die...";

// The character's melee messages: what comes before the monster, and what after it for a male
// and a female monster.
struct TMeleeWords {
    const char* before;
    const char* afterMale;
    const char* afterFemale;
};
// Rows are picked by the numeric value of TMeleeEvent, so their order must follow that enum.
constexpr std::array<TMeleeWords, 4> MeleeWords = {{
    {"You miss ", ".", "."},
    {"You hit ", " and wound him.", " and wound her."},
    {"You hit ", " and kill him.", " and kill her."},
    {"You kill ", ".", "."},
}};

// The outcome words of a monster's blow, chosen by Random(3) where there are three.
constexpr std::array<const char*, 3> CriticalHitWords = {
    " critically hits you.", " hits you and critically wounds you.",
    " hits your head and letally wounds you."};
constexpr std::array<const char*, 3> CriticalMissWords = {
    " misses you.", " hits you, but don't manage to harm you.",
    " hits you, but you block that dread blow."};
const char* const HitWord = " hits you.";
constexpr std::array<const char*, 3> MissWords = {
    " misses you.", " hits you, but don't manage to harm you.",
    " hits you, but can't penetrate your armor."};

// The monster as the blow's subject: "Grum, the female ogre", "The goblin".
std::string BlowSubject(const TMonster& m)
{
    // Named monsters become "Name, the female ogre". Others start with a capital "The", because
    // this text opens the sentence.
    const std::string kind = std::string(m.sex == MonsterFemale ? "female " : "") + MonsterKindName(m.kind);
    if (m.named == 1)
        return m.name + ", the " + kind;
    return "The " + kind;
}

// Blocking: how many times the body armour counts against a blow.
int BlockFactor(const TPC& pc, TRandom& random)
{
    const int dx = pc.Dexterity();
    if (pc.pcClass == clFighter) {
        if (dx > 45)
            return random.Random(4) + 1;
        if (dx > 35)
            return random.Random(4);
        if (dx > 25)
            return random.Random(3);
        if (dx > 15)
            return random.Random(2);
        return 1;
    }
    if (pc.pcClass == clBarbarian) {
        if (dx > 55)
            return random.Random(3) + 1;
        if (dx > 40)
            return random.Random(3);
        if (dx > 25)
            return random.Random(2);
        return 1;
    }
    return 1;
}

// A monster of another sex than 0 or 1 gets no message.
void TellMelee(TPlay& play, const TMonster& m, TMeleeEvent event)
{
    // MeleeMessage returns an empty string for an unknown sex, and nothing is added then.
    std::string text = MeleeMessage(m, event);
    if (!text.empty())
        play.AddMessage(text);
}

} // namespace

// For example, close combat 10, strength 9 and no weapon give 2 * 3 + 3 = 9, plus Random(2) + 1,
// plus twice the sum of the experience level and the class bonus. A weapon rolls one die of Dice2
// faces and multiplies it by Dice1. The result is also kept in lastMeleeDamage, which AttackAt
// reads.
std::int32_t RollMeleeDamage(TPC& pc, TRandom& random)
{
    std::int32_t d = 2 * (pc.CloseCombat() / 3) + pc.Strength() / 3;
    if (const TItem* weapon = pc.Worn(eqHand)) {
        const std::int32_t die = random.Random(weapon->Dice2) + 1;
        d += die * weapon->Dice1 + weapon->value + weapon->Mod2;
    } else {
        d += random.Random(2) + 1;
    }
    d += 2 * (pc.experienceLevel + ClassBonus(pc.pcClass));
    pc.lastMeleeDamage = d;
    return d;
}

void AttackAt(TPlay& play, int x, int y)
{
    TLevel& level = play.level();
    TPC& pc = play.pc();
    // Only the first living monster on the square is attacked; an empty square does nothing.
    auto found = std::find_if(level.Monsters.begin(), level.Monsters.end(), [x, y](const TMonster& m) {
        return m.alive && m.column == x && m.row == y;
    });
    if (found == level.Monsters.end())
        return;
    TMonster& m = *found;
    if (m.attitude != atHostile) {
        const int answer = play.notices.ShowMsgBox(AttackFriendlyText, AttackFriendlyCaption, mbYesNoSwap);
        if (answer == mrNo)
            return;
        // Any answer other than no or swap goes on to the attack. A swap trades places unless the
        // monster stays or wanders.
        if (answer == mrSwap) {
            if (m.movementMode == mmStay || m.movementMode == mmWander)
                return;
            // The character's square is saved before SetPosition moves it, so the monster can take
            // that square.
            const int oldX = pc.column, oldY = pc.row;
            pc.SetPosition(m.column, m.row);
            play.map.DrawCharacter();
            m.column = static_cast<std::uint8_t>(oldX);
            m.row = static_cast<std::uint8_t>(oldY);
            play.map.DrawMonster(m, true);
            return;
        }
    }
    RollMeleeDamage(pc, play.random);
    // Any attack makes the monster hostile and approaching; the fear check below may then override
    // this.
    m.attitude = atHostile;
    m.movementMode = mmApproach;
    // Armour class is taken off with a floor of 0. Damage 12 against armour class 15 deals 0 and
    // is reported as a miss.
    const std::int32_t dealt = std::max(0, pc.lastMeleeDamage - m.armourClass);
    m.hitPoints -= dealt;
    if (play.Random(10) + 15 >= m.hitPoints && play.Random(100) > 90) {
        m.attitude = atAfraid;
        m.movementMode = mmFlee;
    }
    if (dealt == 0) {
        TellMelee(play, m, meMiss);
        return;
    }
    if (m.hitPoints > 0) {
        // A wounding blow gives experience only when Random(100) is exactly 77.
        if (play.Random(100) == 77)
            GainExperience(play, m);
        TellMelee(play, m, meWound);
        return;
    }
    // Experience is gained while the monster's level and kind are still unchanged. CompactMonsters
    // runs last, after every use of m.
    GainExperience(play, m);
    TellMelee(play, m, meHitAndKill);
    play.map.DrawStatus();
    KillMonster(play, m);
    CompactMonsters(level);
}

// For example, monster level 4, kind 2, rolled damage 7, depth 3 and rolls 5, 3 and 2 give 25 + 70
// + 9 + 18 = 122. The last term adds 20 for each experience level by which the character exceeds
// the monster.
void GainExperience(TPlay& play, TMonster& monster)
{
    TPC& pc = play.pc();
    const std::int32_t rd = RollMonsterDamage(monster, play.random);
    const std::int32_t depth = play.world.dungeon.CurrentLevel;
    const std::int32_t byLevel = play.Random(10) + 1;
    const std::int32_t byKind = play.Random(10) + 1;
    const std::int32_t byDepth = play.Random(5) + 1;
    // Summed in 64 bits and capped, so a rich or seasoned character never wraps round.
    const std::int64_t level = monster.level;
    const std::int64_t gain = byLevel * (level + 1) + 10 * std::int64_t{rd} +
                              byKind * (monster.kind + 1) + std::int64_t{byDepth} * depth * depth +
                              20 * std::max<std::int64_t>(pc.experienceLevel - level, 0);
    pc.experience = SaturatingAdd(pc.experience, gain);
    pc.gold = SaturatingAdd(pc.gold, play.Random(monster.level + 50 + 10 * pc.experienceLevel));
    pc.CheckLevelUp(play.random);
}

void KillMonster(TPlay& play, TMonster& monster)
{
    TLevel& level = play.level();
    monster.alive = 0;
    play.map.DrawMonster(monster, false);
    const int x = monster.column, y = monster.row;
    if (monster.item.present == 1)
        AddItemAt(level, x, y, monster.item);
    const int r = play.Random(100);
    // For example, a monster of level 14 gives q = 2. With r = 98 it drops one random item of band
    // 2 and no second one, since q is not below 2.
    const int q = std::min(monster.level / 6, 8);
    if (r > 96) {
        const int sort = play.Random(4);
        AddRandomItem(play.random, level, x, y, sort, q, false);
        if (q < 2) {
            const int secondSort = play.Random(4);
            const int secondBand = play.Random(q + 1);
            AddRandomItem(play.random, level, x, y, secondSort, secondBand, false);
        }
    } else if (r == 95 || r == 96) {
        AddRandomItem(play.random, level, x, y, isPotion, q, false);
        if (q < 3) {
            const int secondBand = play.Random(q + 1);
            AddRandomItem(play.random, level, x, y, isPotion, secondBand, false);
        }
    } else if (r < 10) {
        AddRandomItem(play.random, level, x, y, isPotion, 0, false);
    }
    // The map is redrawn after the piles are added, so the dropped items show.
    play.map.DrawMap();
    // The wizard killed has been found all the same; with the elder killed, nobody is left
    // to open the way down.
    if (monster.kind == mkGreatWizard)
        WizardEvent(play.world, play.messages);
    else if (monster.kind == mkVillageElder)
        KeepWayDownOpen(play.world);
}

// This gives, for example, "You hit Grum, the female ogre and wound her." The subject is lower
// case because it follows "You hit" or a similar opening.
std::string MeleeMessage(const TMonster& m, TMeleeEvent event)
{
    if (m.sex != MonsterFemale && m.sex != MonsterMale)
        return {};
    const TMeleeWords& words = MeleeWords[static_cast<std::size_t>(event)];
    const bool female = m.sex == MonsterFemale;
    std::string kind = std::string(female ? "female " : "") + MonsterKindName(m.kind);
    std::string subject = m.named == 1 ? m.name + ", the " + kind : "the " + kind;
    return words.before + subject + (female ? words.afterFemale : words.afterMale);
}

TBlow MonsterAttack(TPlay& play, TMonster& monster)
{
    TPC& pc = play.pc();
    const std::int32_t ac = pc.ArmourClass();
    const std::int32_t rd = RollMonsterDamage(monster, play.random);
    const std::int32_t k = BlockFactor(pc, play.random);
    std::int32_t c = 1;
    // A critical hit can only happen when head armour is below 10. It then has a 10 in 101 chance
    // of being rolled as Random(2) + 1, and dexterity above 40 cancels it.
    if (pc.HeadArmour() < 10) {
        if (play.Random(101) < 10)
            c = play.Random(2) + 1;
        if (pc.Dexterity() > 40)
            c = 1;
    }
    const std::int32_t a = ac / (play.Random(2) + 1);
    // For example, rolled damage 20, c = 2, armour class 10 halved to 5, k = 1 and body armour 4
    // give 31. A fighter with head armour 3 then loses another 3 * 2, leaving 25.
    std::int32_t dmg = rd * c - a - k * pc.BodyArmour();
    if (pc.pcClass == clFighter)
        dmg -= pc.HeadArmour() * (k + 1);
    if (pc.HitPoints() < dmg && play.Random(101) > 80)
        dmg = 0;  // a lucky escape from a blow that would kill
    // Negative damage is floored at 0, so a well-armoured character is never healed by a blow.
    pc.SetPoints(0, pc.HitPoints() - std::max(dmg, 0));

    const char* word;
    // The word sets are chosen by c == 2 and by whether any damage got through.
    if (c == 2 && dmg > 0)
        word = CriticalHitWords[static_cast<std::size_t>(play.Random(3))];
    else if (c == 2)
        word = CriticalMissWords[static_cast<std::size_t>(play.Random(3))];
    else if (dmg > 0)
        word = HitWord;
    else
        word = MissWords[static_cast<std::size_t>(play.Random(3))];
    play.map.DrawStatus();

    const std::string subject = BlowSubject(monster);
    TBlow blow;
    if (pc.HitPoints() > 0) {
        play.AddMessage(subject + word);
        blow.outcome = boSurvived;
        return blow;
    }
    play.AddMessage(subject + KillsYouText);
    // A cheater is never killed: hit points are restored and the outcome is boResurrected.
    if (play.world.cheater) {
        Resurrect(play);
        blow.outcome = boResurrected;
        return blow;
    }
    blow.outcome = boDied;
    // Only a death fills deathLine; the other outcomes leave it empty.
    blow.deathLine = DeathLine(pc, monster, play.world.dungeon.CurrentLevel);
    return blow;
}

std::string DeathLine(const TPC& pc, const TMonster& killer, int depth)
{
    // This gives "He was killed by female " plus the kind name, then PlaceName(depth) and a full
    // stop.
    return std::string(pc.sex == sxFemale ? "She" : "He") + " was killed by " +
           (killer.sex == MonsterFemale ? "female " : "") + MonsterKindName(killer.kind) + PlaceName(depth) + ".";
}

std::string DeathFirstLine(const TPC& pc)
{
    // This gives "Name, the Race Class." with a trailing full stop.
    return pc.Name() + ", the " + pc.RaceText() + " " + pc.ClassText() + ".";
}

void Resurrect(TPlay& play)
{
    TPC& pc = play.pc();
    // Resurrection restores hit points to their maximum.
    pc.SetPoints(0, pc.MaxHitPoints());
    play.map.DrawStatus();
    play.AddMessage(ResurrectedText);
    play.music.PlayMusic(ResurrectionSong, true);
}
