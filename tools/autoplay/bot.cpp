// The autoplayer's choices.
#include "bot.h"

#include <array>
#include <cstdlib>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "game/menu.h"

namespace {

TBotKey Key(int key, char ch, std::string name, std::uint8_t modifiers = kmNone)
{
    return TBotKey{key, modifiers, ch, std::move(name)};
}

// A letter key as the window sends it: the virtual-key code of the upper-case letter, and the
// character it produces.
TBotKey Letter(char ch)
{
    const char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return Key(upper, ch, std::string(1, ch), ch >= 'A' && ch <= 'Z' ? kmShift : kmNone);
}

// A keypad direction towards (tx, ty) from (x, y).
TBotKey Towards(int x, int y, int tx, int ty)
{
    const int dx = (tx > x) - (tx < x);
    const int dy = (ty > y) - (ty < y);
    // Keypad digits by (dx + 1, dy + 1).
    static constexpr int Digit[3][3] = {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}};
    const int digit = Digit[dx + 1][dy + 1];
    return Key(vk::Numpad0 + digit, static_cast<char>('0' + digit), "pad" + std::to_string(digit));
}

TBotKey RandomDirection(TRandom& random)
{
    const int choice = random.Random(13);
    switch (choice) {
    case 9: return Key(vk::Left, 0, "left");
    case 10: return Key(vk::Up, 0, "up");
    case 11: return Key(vk::Right, 0, "right");
    case 12: return Key(vk::Down, 0, "down");
    default: break;
    }
    const int digit = 1 + choice;
    if (random.Random(2) == 0)
        return Key(vk::Numpad0 + digit, static_cast<char>('0' + digit), "pad" + std::to_string(digit));
    return Key(vk::Digit0 + digit, static_cast<char>('0' + digit), "digit" + std::to_string(digit));
}

// The nearest living monster of the current level, or -1.
int NearestMonster(const TGame& game)
{
    const TPC& pc = game.world.pc;
    int best = -1, bestDistance = 1 << 30;
    const auto& monsters = game.world.dungeon.Current().Monsters;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        if (monsters[i].alive == 0)
            continue;
        const int d = std::abs(monsters[i].column - pc.column) + std::abs(monsters[i].row - pc.row);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TBotKey PlayingKey(TGame& game, TRandom& random)
{
    const TPC& pc = game.world.pc;
    const TLevel& level = game.world.dungeon.Current();
    const int roll = random.Random(100);
    if (roll < 35) {  // head for the way down, and take it
        if (pc.column == level.DownStairX && pc.row == level.DownStairY)
            return Letter('>');
        if (level.DownStairX != 0)
            return Towards(pc.column, pc.row, level.DownStairX, level.DownStairY);
    }
    if (roll < 50) {  // seek a fight
        const int target = NearestMonster(game);
        if (target >= 0) {
            const TMonster& m = level.Monsters[static_cast<std::size_t>(target)];
            return Towards(pc.column, pc.row, m.column, m.row);
        }
    }
    if (roll < 80)
        return RandomDirection(random);
    // Everything else a player can press while playing.
    static const std::array<char, 22> Letters = {'.', ',', '<', '>', '_', 'C', 'D', 'I', 'L', 'M', 'Q',
                                                 'c', 'd', 'i', 'l', 'm', 'p', 'q', 'P', '5', 'x', ' '};
    const char ch = Letters[static_cast<std::size_t>(random.Random(static_cast<int>(Letters.size())))];
    if (ch == ' ')
        return Key(vk::Space, ' ', "space");
    if (ch == '5')
        return Key(vk::Digit0 + 5, '5', "digit5");
    if (random.Random(50) == 0)
        return Key(vk::F12, 0, "F12");
    return Letter(ch);
}

} // namespace

int TBotFrontend::ShowMsgBox(const std::string&, const std::string&, int kind)
{
    ++questions;
    switch (kind) {
    case mbYesNo: return m_random.Random(2) == 0 ? mrYes : mrNo;
    case mbYesNoSwap: {
        static constexpr int Answers[3] = {mrYes, mrNo, mrSwap};
        return Answers[m_random.Random(3)];
    }
    default: return mrOk;
    }
}

bool TBotFrontend::RunGenerateWindow(TGenerateModel& model)
{
    const int rolls = 1 + m_random.Random(3);
    TGenerateView view;
    for (int i = 0; i < rolls; ++i)
        view = model.Roll(m_random.Random(4), m_random.Random(4), m_random.Random(2));
    model.name = view.name;
    return m_random.Random(4) != 0;
}

TBotKey ChooseKey(TGame& game, TRandom& random)
{
    switch (game.mode) {
    case gmTitle:
        return random.Random(4) == 0 ? Letter('C') : Key(vk::Space, ' ', "space");
    case gmDead:
        return random.Random(2) == 0 ? Key(vk::Enter, 0, "enter") : Key(vk::Escape, 0, "escape");
    case gmLook:
        if (random.Random(5) == 0)
            return random.Random(2) == 0 ? Key(vk::Escape, 0, "escape") : Letter('l');
        return RandomDirection(random);
    case gmDoor:
        return random.Random(4) == 0 ? Letter('.') : RandomDirection(random);
    case gmQuestInfo:
        return random.Random(3) == 0 ? Letter('Q') : Key(vk::Escape, 0, "escape");
    default:
        return PlayingKey(game, random);
    }
}
