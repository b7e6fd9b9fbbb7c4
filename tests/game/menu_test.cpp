// Menu states of each situation and shortcut matching.
#include <gtest/gtest.h>

#include <set>

#include "game/commands.h"
#include "game/menu.h"

namespace {

using E = TMenuEntry;

// Walks the whole item table and keeps each entry the model reports as enabled, so one state can
// be compared as a single set.
std::set<E> EnabledEntries(const TMenuModel& menu)
{
    std::set<E> on;
    for (const TMenuItemInfo& item : MenuItems())
        if (menu.Enabled(item.entry))
            on.insert(item.entry);
    return on;
}

// The eight entries that every situation below leaves enabled.
const std::set<E> AlwaysOn{E::Exit1,   E::Settings1, E::Messagebuffer1, E::Screenshot1,
                           E::ZoomIn1, E::ZoomOut1,  E::ActualSize1,    E::FullScreen1};

// Takes its set by value, adds AlwaysOn to the copy and returns it.
std::set<E> With(std::set<E> extra)
{
    extra.insert(AlwaysOn.begin(), AlwaysOn.end());
    return extra;
}

// The states are set one after another on one model, so each step also checks that the earlier
// state leaves nothing behind.
TEST(MenuModel, EachSituationEnablesExactlyItsEntries)
{
    TMenuModel menu;
    EXPECT_EQ(EnabledEntries(menu), With({E::GenratePC1, E::StartGame1, E::LoadGame1}));

    const std::set<E> playing{E::SaveGame1, E::Restart1, E::Inventory1, E::Magic1, E::Chat1,
                              E::PickUpp1, E::Look1, E::Info1, E::OpenCloseDoor1};
    // The argument tells whether a save exists; false keeps Load Game off.
    menu.SetPlayingState(false);
    EXPECT_EQ(EnabledEntries(menu), With(playing));

    std::set<E> playingWithSave = playing;
    playingWithSave.insert(E::LoadGame1);
    // With a save, the result is the playing entries plus Load Game.
    menu.SetPlayingState(true);
    EXPECT_EQ(EnabledEntries(menu), With(playingWithSave));

    // The quest screen takes away the six action entries but not Quests Info.
    menu.SetActionMenu(false);
    EXPECT_EQ(EnabledEntries(menu), With({E::SaveGame1, E::Restart1, E::Info1, E::LoadGame1}));

    // Death keeps Load Game as it was.
    menu.SetActionMenu(true);
    // The actions are restored first; death still removes everything but Load Game, which it keeps
    // from the playing state with a save.
    menu.SetDeadState();
    EXPECT_EQ(EnabledEntries(menu), With({E::LoadGame1}));
    // Without a save, death leaves only the always-on entries.
    menu.SetPlayingState(false);
    menu.SetDeadState();
    EXPECT_EQ(EnabledEntries(menu), AlwaysOn);

    menu.SetTitleState();
    EXPECT_EQ(EnabledEntries(menu), With({E::GenratePC1, E::StartGame1, E::LoadGame1}));
}

TEST(MenuItems, TheTableIsIndexedByItsEntries)
{
    // MenuItem(entry) indexes the table, so each row must sit at its entry's place.
    for (int i = 0; i < MenuEntryCount; ++i) {
        // The cast relies on the entries being numbered 0 to MenuEntryCount - 1 without gaps.
        auto entry = static_cast<E>(i);
        EXPECT_EQ(MenuItem(entry).entry, entry) << i;
        EXPECT_FALSE(MenuItem(entry).name.empty()) << i;
    }
}

// An entry of nullopt means the key with these modifiers must find no shortcut.
struct TShortcutCase {
    int key;
    std::uint8_t modifiers;
    std::optional<E> entry;
};

class Shortcuts : public testing::TestWithParam<TShortcutCase> {};

TEST_P(Shortcuts, MatchExactModifiersOnly)
{
    EXPECT_EQ(FindShortcut(GetParam().key, GetParam().modifiers), GetParam().entry);
}

// C shows that modifiers must match exactly: Alt gives Create PC, none gives Chat, and Shift or
// Alt+Shift give nothing. Zoom In is the exception and also takes Ctrl+Shift on the plus key.
// Ctrl+0 is Actual Size, while plain 0 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Shortcuts,
    testing::Values(TShortcutCase{'C', kmAlt, E::GenratePC1}, TShortcutCase{'C', kmNone, E::Chat1},
                    TShortcutCase{'C', kmShift, std::nullopt},
                    TShortcutCase{'C', kmAlt | kmShift, std::nullopt},
                    TShortcutCase{vk::Space, kmNone, E::StartGame1},
                    TShortcutCase{'L', kmAlt, E::LoadGame1}, TShortcutCase{'L', kmNone, E::Look1},
                    TShortcutCase{'S', kmAlt, E::SaveGame1}, TShortcutCase{'S', kmNone, std::nullopt},
                    TShortcutCase{'R', kmAlt, E::Restart1}, TShortcutCase{'X', kmAlt, E::Exit1},
                    TShortcutCase{'I', kmNone, E::Inventory1}, TShortcutCase{'M', kmNone, E::Magic1},
                    TShortcutCase{'M', kmAlt, E::Messagebuffer1},
                    TShortcutCase{'P', kmNone, E::PickUpp1}, TShortcutCase{'Q', kmNone, E::Info1},
                    TShortcutCase{'D', kmNone, E::OpenCloseDoor1},
                    TShortcutCase{'O', kmAlt, E::Settings1},
                    TShortcutCase{vk::F12, kmNone, E::Screenshot1},
                    TShortcutCase{vk::Enter, kmNone, std::nullopt},
                    TShortcutCase{vk::OemPlus, kmCtrl, E::ZoomIn1},
                    TShortcutCase{vk::OemPlus, kmCtrl | kmShift, E::ZoomIn1},
                    TShortcutCase{vk::Add, kmCtrl, E::ZoomIn1},
                    TShortcutCase{vk::OemMinus, kmCtrl, E::ZoomOut1},
                    TShortcutCase{vk::Subtract, kmCtrl, E::ZoomOut1},
                    TShortcutCase{vk::Digit0, kmCtrl, E::ActualSize1},
                    TShortcutCase{vk::F11, kmNone, E::FullScreen1},
                    TShortcutCase{vk::OemPlus, kmNone, std::nullopt},
                    TShortcutCase{vk::Digit0, kmNone, std::nullopt},
                    TShortcutCase{'8', kmNone, std::nullopt}));

// The double loop compares every pair of different entries, so a key reused with the same
// modifiers fails and names both entries.
TEST(MenuItems, TheWindowSizeKeysTakeNoKeyOfTheGame)
{
    // Each shortcut belongs to one entry only.
    for (const TMenuItemInfo& a : MenuItems())
        for (const TMenuItemInfo& b : MenuItems())
            if (a.entry != b.entry)
                EXPECT_FALSE(a.key == b.key && a.modifiers == b.modifiers) << a.name << " " << b.name;
    // The zoom and full-screen keys are no direction in either layout; no character reaches
    // the key-press handler with Ctrl held, and F11 types none.
    for (int key : {vk::OemPlus, vk::OemMinus, vk::Add, vk::Subtract, vk::Digit0, vk::F11}) {
        int dx = 0, dy = 0;
        EXPECT_FALSE(DirectionFromKey(key, false, dx, dy)) << key;
        EXPECT_FALSE(DirectionFromKey(key, true, dx, dy)) << key;
    }
}

} // namespace
