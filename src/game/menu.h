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
    ZoomIn1, ZoomOut1, ActualSize1, FullScreen1,
};
constexpr int MenuEntryCount = 20;

// Modifier bits of a key press as the menu matches them.
enum TKeyModifier : std::uint8_t { kmNone = 0, kmShift = 1, kmCtrl = 2, kmAlt = 4 };

// Virtual-key codes the game uses.
namespace vk {
constexpr int Back = 8, Enter = 13, Escape = 27, Space = 32;
// The lone modifier keys: they reach the key-down handler like any other key.
constexpr int Shift = 16, Control = 17, Alt = 18;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Digit0 = 48, Numpad0 = 96, F11 = 122, F12 = 123;
// The lock keys: they reach the key-down handler like any key and type nothing.
constexpr int CapsLock = 20, NumLock = 144;
// No key: the platform's key is left alone (AltGr, the system's own keys).
constexpr int None = 0;
// A key the game knows only by the character it types (punctuation, letters of other layouts).
constexpr int Other = 0xFF;
// A dead key (an accent waiting for its letter), as a platform reports it; no code of the
// game's own: TranslateKeyInput makes it Other, typing nothing.
constexpr int Dead = 0x100;
// The keypad's + and -, and the main block's "=+" and "-_" keys.
constexpr int Add = 107, Subtract = 109, OemPlus = 187, OemMinus = 189;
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
    // The entry carries a check mark that TMenuModel keeps (Message Buffer alone).
    bool checkable = false;
};

// The menu tree in order of display.
const std::array<TMenuItemInfo, MenuEntryCount>& MenuItems();
const TMenuItemInfo& MenuItem(TMenuEntry entry);

// The entry whose shortcut is exactly this key with these modifiers, if any. Zoom In and Zoom
// Out also take their keys in the other forms a keyboard gives them (Ctrl+= and Ctrl+Shift+=
// for Ctrl++, the keypad's + and -).
std::optional<TMenuEntry> FindShortcut(int key, std::uint8_t modifiers);

class TMenuModel {
public:
    TMenuModel();
    bool Enabled(TMenuEntry e) const { return m_enabled[Index(e)]; }
    void Enable(TMenuEntry e, bool on) { m_enabled[Index(e)] = on; }
    bool MessageBufferChecked() const { return m_messageBufferChecked; }
    // The check mark of a checkable entry; false for every other entry.
    bool Checked(TMenuEntry e) const { return e == TMenuEntry::Messagebuffer1 && m_messageBufferChecked; }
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
