// Menu tree, shortcut matching and the enabled states of each situation.
#include "game/menu.h"

namespace {

using E = TMenuEntry;

// Holds the menu as a fixed table in TMenuEntry order, which lets MenuItem index it by the entry's
// value. FindShortcut scans this table and then the extra shortcuts, looking for an exact
// key-and-modifier match. TMenuModel keeps one enabled flag per entry and moves those flags
// between the title, playing and dead situations, starting in the title state.
constexpr std::array<TMenuItemInfo, MenuEntryCount> Items{{
    {E::GenratePC1, "GenratePC1", "&File", "&Create Player Character", "Alt+C", 'C', kmAlt, false},
    {E::StartGame1, "StartGame1", "&File", "Start &Game", "Space", vk::Space, kmNone, false},
    {E::LoadGame1, "LoadGame1", "&File", "&Load Game", "Alt+L", 'L', kmAlt, false},
    {E::SaveGame1, "SaveGame1", "&File", "&Save Game", "Alt+S", 'S', kmAlt, false},
    {E::Restart1, "Restart1", "&File", "&Restart", "Alt+R", 'R', kmAlt, false},
    {E::Exit1, "Exit1", "&File", "E&xit", "Alt+X", 'X', kmAlt, true},
    {E::Inventory1, "Inventory1", "&Action", "&Inventory", "I", 'I', kmNone, false},
    {E::Magic1, "Magic1", "&Action", "&Mindcraft", "M", 'M', kmNone, false},
    {E::Chat1, "Chat1", "&Action", "&Chat", "C", 'C', kmNone, false},
    {E::PickUpp1, "PickUpp1", "&Action", "&Pick Up", "P", 'P', kmNone, false},
    {E::Look1, "Look1", "&Action", "&Look", "L", 'L', kmNone, false},
    {E::Info1, "Info1", "&Action", "&Quests Info", "Q", 'Q', kmNone, false},
    {E::OpenCloseDoor1, "OpenCloseDoor1", "&Action", "Open/Close &Door", "D", 'D', kmNone, false},
    {E::Settings1, "Settings1", "&Options", "&Settings", "Alt+O", 'O', kmAlt, false},
    {E::Messagebuffer1, "Messagebuffer1", "&Options", "&Message Buffer", "Alt+M", 'M', kmAlt, false, true},
    {E::Screenshot1, "Screenshot1", "&Options", "Screensho&t", "F12", vk::F12, kmNone, true},
    {E::ZoomIn1, "ZoomIn1", "&Options", "Zoom &In", "Ctrl++", vk::OemPlus, kmCtrl, true},
    {E::ZoomOut1, "ZoomOut1", "&Options", "Zoom &Out", "Ctrl+-", vk::OemMinus, kmCtrl, false},
    {E::ActualSize1, "ActualSize1", "&Options", "&Actual Size", "Ctrl+0", vk::Digit0, kmCtrl, false},
    {E::FullScreen1, "FullScreen1", "&Options", "&Full Screen", "F11", vk::F11, kmNone, false},
}};

// Further keys of an entry, beside the one its row shows.
struct TOtherShortcut {
    int key;
    std::uint8_t modifiers;
    E entry;
};
// These extra keys are matched only after the main table, and each leads to an entry that already
// has a shortcut of its own.
constexpr TOtherShortcut OtherShortcuts[] = {
    {vk::OemPlus, kmCtrl | kmShift, E::ZoomIn1},  // "+" is Shift+"=" on many layouts
    {vk::Add, kmCtrl, E::ZoomIn1},
    {vk::Subtract, kmCtrl, E::ZoomOut1},
};

// The six entries switched on and off together; Quests Info is handled apart from them.
constexpr std::array ActionEntries{E::Inventory1, E::Magic1, E::Chat1,
                                   E::PickUpp1, E::Look1, E::OpenCloseDoor1};

} // namespace

const std::array<TMenuItemInfo, MenuEntryCount>& MenuItems() { return Items; }

// The index is the enum's value, so Items must list its rows in exactly the enum's order.
const TMenuItemInfo& MenuItem(TMenuEntry entry) { return Items[static_cast<int>(entry)]; }

std::optional<TMenuEntry> FindShortcut(int key, std::uint8_t modifiers)
{
    // The modifiers must be equal, not merely included: 'C' alone is Chat, Alt+C is Create, and
    // Ctrl+Shift+0 matches nothing.
    for (const TMenuItemInfo& item : Items)
        if (item.key == key && item.modifiers == modifiers)
            return item.entry;
    for (const TOtherShortcut& other : OtherShortcuts)
        if (other.key == key && other.modifiers == modifiers)
            return other.entry;
    return std::nullopt;
}

TMenuModel::TMenuModel()
{
    // Exit, Settings, Message Buffer, Screenshot and the window's size are always enabled.
    SetTitleState();
}

void TMenuModel::SetActionMenu(bool enabled)
{
    for (E e : ActionEntries)
        Enable(e, enabled);
}

void TMenuModel::SetTitleState()
{
    // Every flag is cleared first, so Save Game, Restart, the actions and Quests Info are off.
    // Then the eleven title entries listed are switched on.
    m_enabled.fill(false);
    for (E e : {E::GenratePC1, E::StartGame1, E::LoadGame1, E::Exit1, E::Settings1,
                E::Messagebuffer1, E::Screenshot1, E::ZoomIn1, E::ZoomOut1, E::ActualSize1,
                E::FullScreen1})
        Enable(e, true);
}

void TMenuModel::SetPlayingState(bool loadGameEnabled)
{
    // Only the entries named here change state; Exit, Settings, Message Buffer, Screenshot and the
    // size entries keep the state they already had.
    Enable(E::GenratePC1, false);
    Enable(E::StartGame1, false);
    Enable(E::LoadGame1, loadGameEnabled);
    Enable(E::SaveGame1, true);
    Enable(E::Restart1, true);
    SetActionMenu(true);
    Enable(E::Info1, true);
}

void TMenuModel::SetDeadState()
{
    // Load Game keeps its state; Exit stays enabled.
    for (E e : {E::GenratePC1, E::StartGame1, E::SaveGame1, E::Restart1, E::Info1})
        Enable(e, false);
    // Quests Info was switched off above, because SetActionMenu does not cover it.
    SetActionMenu(false);
}
