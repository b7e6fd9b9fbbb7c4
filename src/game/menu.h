// The state of the main window's menu: which entries are enabled and whether Message Buffer
// carries its check mark. The core owns it so the rules of the state table are core rules;
// the window only mirrors it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class TMenuEntry : std::uint8_t {
    GenratePC1, StartGame1, LoadGame1, SaveGame1, Restart1, Exit1,
    Inventory1, Magic1, Chat1, PickUpp1, Look1, Info1, OpenCloseDoor1,
    Settings1, Messagebuffer1, Screenshot1,
};
constexpr int MenuEntryCount = 16;

// Modifier bits of a key press as the menu matches them.
enum TKeyModifier : std::uint8_t { kmNone = 0, kmShift = 1, kmCtrl = 2, kmAlt = 4 };

// Virtual-key codes the game uses.
namespace vk {
constexpr int Back = 8, Enter = 13, Escape = 27, Space = 32;
// The lone modifier keys: they reach the key-down handler like any other key.
constexpr int Shift = 16, Control = 17, Alt = 18;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Digit0 = 48, Numpad0 = 96, F12 = 123;
} // namespace vk

struct TMenuItemInfo {
    TMenuEntry entry;
    std::string_view name;      // the entry's identifier ("GenratePC1")
    std::string_view menu;      // caption of the menu it sits in
    std::string_view caption;   // with & before the mnemonic
    std::string_view shortcut;  // as shown beside the caption; empty for none
    int key;                    // virtual-key code of the shortcut
    std::uint8_t modifiers;     // exactly these modifiers match
    bool separatorBefore;
};

// The menu tree in order of display.
const std::array<TMenuItemInfo, MenuEntryCount>& MenuItems();
const TMenuItemInfo& MenuItem(TMenuEntry entry);

// The entry whose shortcut is exactly this key with these modifiers, if any.
std::optional<TMenuEntry> FindShortcut(int key, std::uint8_t modifiers);

class TMenuModel {
public:
    TMenuModel();
    bool Enabled(TMenuEntry e) const { return m_enabled[Index(e)]; }
    void Enable(TMenuEntry e, bool on) { m_enabled[Index(e)] = on; }
    bool MessageBufferChecked() const { return m_messageBufferChecked; }
    void SetMessageBufferChecked(bool on) { m_messageBufferChecked = on; }

    // The six action entries switched together (Quests Info is not among them).
    void SetActionMenu(bool enabled);
    // The situations of the state table.
    void SetTitleState();
    void SetPlayingState(bool loadGameEnabled);
    void SetDeadState();

private:
    static int Index(TMenuEntry e) { return static_cast<int>(e); }
    std::array<bool, MenuEntryCount> m_enabled{};
    bool m_messageBufferChecked = false;
};
