// The status rows: each is a left part cut or padded so that its right part ends exactly at
// the screen's right edge, whatever the length of the name or the numbers.
#include "game/status.h"

#include "creatures/combat_text.h"
#include "creatures/pc.h"
#include "game/game.h"

namespace {

// left, cut or padded with spaces so that left + right is exactly one screen row wide.
std::string FitRow(std::string left, const std::string& right)
{
    std::size_t width =
        right.size() < static_cast<std::size_t>(ScreenColumns) ? ScreenColumns - right.size() : 0;
    left.resize(width, ' ');
    return left + right;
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
    std::string left = pc.Name() + ", the " + pc.RaceText() + " " + pc.ClassText() + " " +
                       WoundText(pc.HitPoints(), pc.MaxHitPoints());
    std::string right = "      Hit:" + AttackText(pc) + " D:" + std::to_string(depth);
    return FitRow(std::move(left), right);
}

std::string StatusLine2(TPC& pc)
{
    std::int32_t ac = pc.ArmourClass();
    std::string left =
        "AC:" + std::to_string(ac) + "  ST:" + std::to_string(pc.Strength()) +
        "  DX:" + std::to_string(pc.Dexterity()) + "  IN:" + std::to_string(pc.Intelligence()) +
        "  WL:" + std::to_string(pc.Will()) + "  HP:" + std::to_string(pc.HitPoints()) + "/" +
        std::to_string(pc.MaxHitPoints()) + "  MP:" + std::to_string(pc.Points(1)) + "/" +
        std::to_string(pc.MaxPoints(1)) + "  Exp:" + std::to_string(pc.experienceLevel) + "/" +
        std::to_string(pc.experience) + std::string(18, ' ');
    std::string right = " Spd:" + std::to_string(pc.ActionDelay());
    return FitRow(std::move(left), right);
}

void DrawStatus(TGame& game)
{
    game.screen.WriteAt(0, 23, StatusLine1(game.world.pc, game.world.dungeon.CurrentLevel), 7);
    game.screen.WriteAt(0, 24, StatusLine2(game.world.pc), 7);
}
