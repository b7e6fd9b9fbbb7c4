// The status rows: each is a left part cut or padded so that its right part ends exactly at
// the screen's right edge, whatever the length of the name or the numbers.
#include "game/status.h"

#include <charconv>
#include <string_view>

#include "creatures/combat_text.h"
#include "creatures/pc.h"
#include "game/game.h"

namespace {

// Each row is built in one string: a monster's blow redraws both, and a crowded level has
// many blows in a turn.
void AppendNumber(std::string& text, std::int64_t value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

// The left part, cut or padded with spaces so that the right part ends the row exactly at the
// screen's right edge.
std::string FitRow(std::string left, std::string_view right)
{
    std::size_t width =
        right.size() < static_cast<std::size_t>(ScreenColumns) ? ScreenColumns - right.size() : 0;
    left.resize(width, ' ');
    left += right;
    return left;
}

} // namespace

std::int32_t WoundPercent(std::int32_t hitPoints, std::int32_t maxHitPoints)
{
    // Without a positive maximum there is nothing to divide by; such a character (only the
    // game editor makes one) counts as critically wounded.
    if (maxHitPoints <= 0)
        return 0;
    // Exact rational rounding, so that 33 of 40 (82.5) goes to 82 as the halves-to-even rule
    // wants, which floating point could miss by a hair.
    std::int64_t num = static_cast<std::int64_t>(hitPoints) * 100;
    std::int64_t den = maxHitPoints;
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return static_cast<std::int32_t>(q);
}

std::string WoundText(std::int32_t hitPoints, std::int32_t maxHitPoints)
{
    if (hitPoints >= maxHitPoints)
        return {};
    std::int32_t p = WoundPercent(hitPoints, maxHitPoints);
    const char* word = p <= 10   ? "critically"
                       : p <= 30 ? "severly"
                       : p <= 80 ? "moderately"
                                 : "slightly";
    return std::string("(") + word + " wounded)";
}

std::string StatusLine1(TPC& pc, int depth)
{
    pc.ArmourClass();
    std::string left;
    left.reserve(2 * ScreenColumns);
    left.append(pc.Name()).append(", the ").append(RaceWord(pc.race)).append(" ");
    left.append(ClassWord(pc.pcClass)).append(" ").append(WoundText(pc.HitPoints(), pc.MaxHitPoints()));
    std::string right = "      Hit:";
    right.append(AttackText(pc)).append(" D:");
    AppendNumber(right, depth);
    return FitRow(std::move(left), right);
}

std::string StatusLine2(TPC& pc)
{
    const std::int32_t ac = pc.ArmourClass();
    std::string left;
    left.reserve(2 * ScreenColumns);
    const auto field = [&left](const char* label, std::int64_t value) {
        left.append(label);
        AppendNumber(left, value);
    };
    field("AC:", ac);
    field("  ST:", pc.Strength());
    field("  DX:", pc.Dexterity());
    field("  IN:", pc.Intelligence());
    field("  WL:", pc.Will());
    field("  HP:", pc.HitPoints());
    field("/", pc.MaxHitPoints());
    field("  MP:", pc.Points(1));
    field("/", pc.MaxPoints(1));
    field("  Exp:", pc.experienceLevel);
    field("/", pc.experience);
    left.append(18, ' ');
    std::string right = " Spd:";
    AppendNumber(right, pc.ActionDelay());
    return FitRow(std::move(left), right);
}

void DrawStatus(TGame& game)
{
    game.screen.WriteAt(0, 23, StatusLine1(game.world.pc, game.world.dungeon.CurrentLevel), 7);
    game.screen.WriteAt(0, 24, StatusLine2(game.world.pc), 7);
}
