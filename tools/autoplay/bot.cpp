// The autoplayer's choices.
#include "bot.h"

#include <array>
#include <cstdlib>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "game/windows/inventory_model.h"
#include "game/menu.h"
#include "game/windows/editor_model.h"
#include "game/windows/mindcraft.h"
#include "game/windows/options.h"
#include "game/soundtrack.h"
#include "game/windows/pick_up_model.h"
#include "talk/chat.h"
#include "talk/gift.h"

namespace {

// Builds a key press with no modifier unless one is passed, so only the callers that ask for Shift
// or Alt get one.
TBotKey Key(int key, char ch, std::string name, std::uint8_t modifiers = kmNone)
{
    return TBotKey{key, modifiers, ch, std::move(name)};
}

// A letter key as the window sends it: the virtual-key code of the upper-case letter, and the
// character it produces.
TBotKey Letter(char ch)
{
    // Virtual-key codes use the upper-case letter, so 'c' becomes key 'C' with no modifier, while
    // 'C' becomes key 'C' with Shift set. Characters that are not letters, such as '>', keep their
    // own code and get no Shift.
    const char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return Key(upper, ch, std::string(1, ch), ch >= 'A' && ch <= 'Z' ? kmShift : kmNone);
}

// A keypad direction towards (tx, ty) from (x, y).
TBotKey Towards(int x, int y, int tx, int ty)
{
    // Each of dx and dy is the sign of the difference: -1, 0 or 1.
    const int dx = (tx > x) - (tx < x);
    const int dy = (ty > y) - (ty < y);
    // Keypad digits by (dx + 1, dy + 1).
    static constexpr int Digit[3][3] = {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}};
    // For example, a target one column right and one row up gives dx = 1 and dy = -1, so
    // Digit[2][0] = 9. A target on the same cell gives 5.
    const int digit = Digit[dx + 1][dy + 1];
    return Key(vk::Numpad0 + digit, static_cast<char>('0' + digit), "pad" + std::to_string(digit));
}

TBotKey RandomDirection(TRandom& random)
{
    // There are 13 equally likely outcomes. Outcomes 9 to 12 are the four arrow keys. Outcomes 0
    // to 8 become the digits 1 to 9, 5 included, and each digit goes half the time to the keypad
    // and half to the top row.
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

// The first step of a shortest walk from the character to (tx, ty) over cells it can enter or
// bump open (floor, doors, stairs, grass...), through monsters (a bump is a fight); the keypad
// step towards the target as the crow flies when no walk leads there.
TBotKey StepTowards(const TGame& game, int tx, int ty)
{
    const TPC& pc = game.world.pc;
    const TLevel& level = game.world.dungeon.Current();
    // A cell is enterable when it lies in the map area and its glyph is none of the blocking ones.
    // A glyph of 0 also blocks. Monsters are not looked at, so a walk may lead through them.
    auto passable = [&](int x, int y) {
        if (x < 0 || x >= MapColumns || y < MapTopRow || y > MapBottomRow)
            return false;
        const char g = level.Tile(x, y).Glyph;
        return g != GlyphWall && g != GlyphRock && g != GlyphWater && g != GlyphTree &&
               g != GlyphMountain && g != 0;
    };
    // from[] holds each reached cell's predecessor, and -1 marks a cell not yet reached. The start
    // points to itself, which is what ends the walk back below.
    std::array<int, MapColumns * MapRows> from;
    from.fill(-1);
    // Cells are numbered column by column, x * MapRows + y, and the loop decodes them with / and
    // %.
    auto index = [](int x, int y) { return x * MapRows + y; };
    // A cell is queued only when its from[] entry is first set, so each cell is queued at most
    // once and one slot per map cell is enough.
    std::array<int, MapColumns * MapRows> queue{};
    int head = 0, tail = 0;
    const int start = index(pc.column, pc.row);
    from[static_cast<std::size_t>(start)] = start;
    queue[static_cast<std::size_t>(tail++)] = start;
    const int goal = index(tx, ty);
    // This is a breadth-first search over eight neighbours, so a diagonal step costs the same as a
    // straight one. It stops as soon as the goal gets a predecessor.
    while (head < tail && from[static_cast<std::size_t>(goal)] < 0) {
        const int cell = queue[static_cast<std::size_t>(head++)];
        const int x = cell / MapRows, y = cell % MapRows;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = x + dx, ny = y + dy;
                if ((dx == 0 && dy == 0) || !passable(nx, ny) || from[static_cast<std::size_t>(index(nx, ny))] >= 0)
                    continue;
                from[static_cast<std::size_t>(index(nx, ny))] = cell;
                queue[static_cast<std::size_t>(tail++)] = index(nx, ny);
            }
    }
    // If the goal cannot be reached, the bot takes the straight-line step. If the character
    // already stands on the goal, Towards gives pad5, since dx and dy are both 0.
    if (from[static_cast<std::size_t>(goal)] < 0 || goal == start)
        return Towards(pc.column, pc.row, tx, ty);
    // Walking back from the goal until the predecessor is the start leaves the cell next to the
    // character on a shortest walk.
    int step = goal;
    while (from[static_cast<std::size_t>(step)] != start)
        step = from[static_cast<std::size_t>(step)];
    return Towards(pc.column, pc.row, step / MapRows, step % MapRows);
}

// The nearest living monster of the current level, or -1.
int NearestMonster(const TGame& game)
{
    const TPC& pc = game.world.pc;
    // Distance is Manhattan distance. With the strict < below, a tie keeps the monster with the
    // lower index, and -1 stays when none is alive.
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
    // Rolls 0 to 54 head for the stairs, up to 69 seek a fight, up to 87 move at random, and the
    // rest press another key. A branch that finds nothing falls through to the next. With no down
    // stair or no living monster, the roll ends up moving at random.
    const int roll = random.Random(100);
    if (roll < 55) {  // head for the way down, and take it
        if (pc.column == level.DownStairX && pc.row == level.DownStairY)
            return Letter('>');
        // A DownStairX of 0 is taken as a level without a way down.
        if (level.DownStairX != 0)
            return StepTowards(game, level.DownStairX, level.DownStairY);
    }
    if (roll < 70) {  // seek a fight
        const int target = NearestMonster(game);
        if (target >= 0) {
            const TMonster& m = level.Monsters[static_cast<std::size_t>(target)];
            return StepTowards(game, m.column, m.row);
        }
    }
    if (roll < 88)
        return RandomDirection(random);
    // Everything else a player can press while playing.
    static const std::array<char, 22> Letters = {'.', ',', '<', '>', '_', 'C', 'D', 'I', 'L', 'M', 'Q',
                                                 'c', 'd', 'i', 'l', 'm', 'p', 'q', 'P', '5', 'x', ' '};
    // Each of the 22 characters is equally likely. Space and '5' get their own keys. Any other
    // character is replaced by F12 with a chance of 1 in 50, then by Alt+O or Alt+M with 1 in 60
    // each.
    const char ch = Letters[static_cast<std::size_t>(random.Random(static_cast<int>(Letters.size())))];
    if (ch == ' ')
        return Key(vk::Space, ' ', "space");
    if (ch == '5')
        return Key(vk::Digit0 + 5, '5', "digit5");
    if (random.Random(50) == 0)
        return Key(vk::F12, 0, "F12");
    if (random.Random(60) == 0)
        return Key('O', 0, "alt+o", kmAlt);
    if (random.Random(60) == 0)
        return Key('M', 0, "alt+m", kmAlt);
    return Letter(ch);
}

} // namespace

int TBotFrontend::ShowMsgBox(const std::string&, const std::string&, int kind)
{
    // Every message box counts, whatever kind it is. Yes/no is answered 50/50, yes/no/swap picks
    // one of three, and any other kind gets OK.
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
    // The bot rolls one to three times. Each roll overwrites the view, so only the last one's name
    // is kept. It accepts with a chance of 3 in 4.
    const int rolls = 1 + m_random.Random(3);
    TGenerateView view;
    for (int i = 0; i < rolls; ++i)
        view = model.Roll(m_random.Random(4), m_random.Random(4), m_random.Random(2));
    model.name = view.name;
    return m_random.Random(4) != 0;
}

void TBotFrontend::RunInventoryWindow(TInventoryModel& model)
{
    // A few clicks: Use on a slot, or Drop with some enabled boxes ticked; then Close.
    const int clicks = m_random.Random(4);
    // Zero to three clicks. The view is refreshed on every click so the enabled flags follow the
    // earlier uses and drops. Two clicks in three use a random slot, enabled or not. Otherwise the
    // bot drops, ticking each enabled slot with a chance of 1 in 4, possibly none.
    for (int i = 0; i < clicks; ++i) {
        const TInventoryView view = model.Refresh();
        if (m_random.Random(3) != 0) {
            model.Use(m_random.Random(BackpackSize));
            continue;
        }
        std::array<bool, BackpackSize> ticked{};
        for (int slot = 0; slot < BackpackSize; ++slot)
            ticked[static_cast<std::size_t>(slot)] =
                view.slots[static_cast<std::size_t>(slot)].enabled && m_random.Random(4) == 0;
        model.Drop(ticked);
    }
}

void TBotFrontend::RunPickUpWindow(TPickUpModel& model)
{
    // Each enabled pile slot is ticked with a chance of one half. Take is called even when none is
    // ticked.
    const std::array<TPileSlotView, PileSlotCount> slots = model.Activate();
    std::array<bool, PileSlotCount> ticked{};
    for (int j = 0; j < PileSlotCount; ++j)
        ticked[static_cast<std::size_t>(j)] = slots[static_cast<std::size_t>(j)].enabled && m_random.Random(2) == 0;
    model.Take(ticked);
}

bool TBotFrontend::RunGiveWindow(TGiveModel& model)
{
    const std::vector<TGiveChoice> choices = model.Choices();
    // With no choices, or one time in three, the bot gives nothing and reports false. Otherwise it
    // gives the slot of a random choice.
    if (choices.empty() || m_random.Random(3) == 0)
        return false;
    model.Give(choices[static_cast<std::size_t>(m_random.Random(static_cast<int>(choices.size())))].slot);
    return true;
}

namespace {

// Lines a player might type: words the creatures know, and nonsense of every kind.
const std::array<std::string, 16> ChatLines = {
    "hello", "hi there, how are you?", "tell me about the quest", "where is Torumak?",
    "Erik Deerhorn", "I will kill you", "bye", "can you heal me?", "buy sell trade", "what?",
    "", std::string(300, 'a'), "\xc3\xa9\xc3\xa8 \xe2\x82\xac", std::string("\x01\x02\x1b[0m\t\r\n", 10),
    "HELLO WIZARD", "give me gold",
};

} // namespace

void TBotFrontend::RunChatWindow(TChatModel& model)
{
    model.Activate();
    // One to eight steps. Select, GiveItem and ticking each have a chance of 1 in 5, and sending a
    // line has 2 in 5, since the default takes both 3 and 4. Deactivate follows every session.
    const int steps = 1 + m_random.Random(8);
    for (int i = 0; i < steps; ++i) {
        switch (m_random.Random(5)) {
        case 0: model.Select(m_random.Random(4)); break;
        case 1: model.GiveItem(); break;
        case 2: {
            const int seconds = 1 + m_random.Random(160);  // now and then past the chat's end
            for (int s = 0; s < seconds; ++s)
                model.Tick();
            break;
        }
        default:
            model.Send(ChatLines[static_cast<std::size_t>(m_random.Random(static_cast<int>(ChatLines.size())))]);
            break;
        }
    }
    model.Deactivate();
}

void TBotFrontend::RunMindcraftWindow(TMindcraftModel& model)
{
    // The bot skips the window when the list is hidden or empty, and also one time in four.
    if (!model.ListShown() || model.Entries().empty() || m_random.Random(4) == 0)
        return;
    std::vector<int> checked;
    // Each entry is checked with a chance of one half, so the list may be empty.
    for (int i = 0; i < static_cast<int>(model.Entries().size()); ++i)
        if (m_random.Random(2) == 0)
            checked.push_back(i);
    // The power is drawn uniformly from all of them. A power that is not offered is never cast,
    // and the window is left as it is.
    const TPower power = static_cast<TPower>(m_random.Random(PowerCount));
    if (model.Offered(power))
        model.Cast(power, checked);
}

bool TBotFrontend::RunSettingsWindow(TOptionsModel& model)
{
    // Move the bars, try a song, then OK or Cancel; OK may switch the key layout.
    const int moves = m_random.Random(3);
    for (int i = 0; i < moves; ++i)
        model.VolumeMoved(m_random.Random(256));
    if (m_random.Random(4) == 0)
        model.MusicTest(m_random.Random(256), m_random.Random(SoundtrackSize));
    // Half the time the bot cancels and reports false. Otherwise it applies a random choice and
    // reports true.
    if (m_random.Random(2) == 0) {
        model.Cancel();
        return false;
    }
    TOptionsChoice choice;
    // Random(GammaBarMax + 1) covers 0 through GammaBarMax inclusive.
    choice.gammaBar = m_random.Random(GammaBarMax + 1);
    choice.volumeBar = 0;  // headless: no music
    choice.screenshotFormat = m_random.Random(2);
    choice.interfaceII = m_random.Random(3) == 0;
    model.Apply(choice);
    return true;
}

void TBotFrontend::RunEditorWindow(TEditorModel& model)
{
    // Every typed field gets a number in or out of its range now and then.
    auto number = [this] {
        // The texts mix small numbers, values beyond an int, a negative and a non-number.
        static const std::array<const char*, 8> Texts = {"0", "1", "5", "22", "300", "-7", "99999999999", "x"};
        return std::string(Texts[static_cast<std::size_t>(m_random.Random(static_cast<int>(Texts.size())))]);
    };
    const int clicks = 1 + m_random.Random(4);
    // The loop stops early once the model asks to close.
    for (int i = 0; i < clicks && !model.CloseRequested(); ++i) {
        // Cases 0 to 9 are one choice each. Case 10 calls KillAll one time in three, and otherwise
        // calls HaraKiri with a chance of 1 in 20.
        switch (m_random.Random(11)) {
        case 0: model.SetQuestStatus(m_random.Random(3), number()); break;
        case 1: model.Teleport(number(), number()); break;
        // Jump targets run from -1 to 100.
        case 2: model.Jump(m_random.Random(102) - 1); break;
        case 3: model.SetCommon("Bot", m_random.Random(5) - 1, m_random.Random(5), m_random.Random(3)); break;
        case 4: model.SetAttribute(m_random.Random(5), number()); break;
        case 5: model.SetPoints(m_random.Random(3), number()); break;
        case 6: model.SetSkill(m_random.Random(5), number()); break;
        case 7: model.SetOther(m_random.Random(3), number()); break;
        case 8: {
            TItemFields fields;
            fields.sort = number();
            fields.type = number();
            model.Generate(fields);
            break;
        }
        case 9: model.OpenMap(); break;
        default:
            if (m_random.Random(3) == 0)
                model.KillAll();
            else if (m_random.Random(20) == 0)
                model.HaraKiri();
            break;
        }
    }
}

TBotKey ChooseKey(TGame& game, TRandom& random)
{
    // Each mode has its own keys. The title presses 'C' one time in four and space otherwise.
    // After death the bot presses Enter or Escape evenly. Looking leaves with Escape or 'l' one
    // time in five and moves otherwise. A door presses '.' one time in four. Quest info presses
    // 'Q' one time in three and Escape otherwise. Every other mode plays.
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
