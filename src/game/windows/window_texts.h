// The fixed words of the game's windows: titles, group-box titles, labels and button captions,
// one table per window. Every front end shows these, so they are written here once; what a
// window fills in from its model (names, numbers, lists) comes from the model instead.
#pragma once

#include <array>

// Shared by several windows.
namespace CommonTexts {
constexpr const char* Ok = "OK";
constexpr const char* Cancel = "Cancel";
constexpr const char* Attributes = " Attributes ";
constexpr const char* Skills = " Skills ";
} // namespace CommonTexts

// The character creation.
namespace GenerateTexts {
constexpr const char* Title = "Generate";
constexpr const char* PlayerCharacter = " Player character ";
constexpr const char* Name = "Name:";
constexpr const char* Race = "Race:";
constexpr const char* Class = "Class:";
constexpr const char* Sex = "Sex:";
constexpr const char* ItemsInBackpack = " Items in backpack";
constexpr const char* Reroll = "Reroll";
} // namespace GenerateTexts

namespace SettingsTexts {
constexpr const char* Title = "Settings";
constexpr const char* Video = " Video ";
constexpr const char* Gamma = "Gamma:";
constexpr const char* Sound = " Sound ";
constexpr const char* Volume = "Volume:";
constexpr const char* Min = "min";
constexpr const char* Max = "max";
constexpr const char* MusicTest = "MusicTest";
constexpr const char* Screenshot = " Screenshot ";
// In the order of the screenshot formats' numbers.
constexpr std::array<const char*, 4> ScreenshotFormats = {"BMP", "ASCII", "JPEG", "ANSI"};
constexpr const char* NotebookKeys = " Notebook keys ";
constexpr const char* StandardKeys = "Standard";
constexpr const char* InterfaceIIKeys = "Interface II";
} // namespace SettingsTexts

namespace InventoryTexts {
constexpr const char* Title = "Inventory";
constexpr const char* Backpack = " Backpack ";
constexpr const char* Use = "Use";
constexpr const char* Items = "Items:";
constexpr const char* DropColumn = "Drop:";
constexpr const char* Drop = "Drop";
constexpr const char* Equipment = " Equipment ";
constexpr const char* PlayerCharacterInfo = " Player Character Info ";
constexpr const char* Name = " Name ";
constexpr const char* Close = "Close (Esc)";
} // namespace InventoryTexts

namespace PickUpTexts {
constexpr const char* Title = "Pick Up Items";
constexpr const char* Items = " Items ";
} // namespace PickUpTexts

namespace GiveTexts {
constexpr const char* Title = "Give Item";
} // namespace GiveTexts

namespace ChatTexts {
constexpr const char* Title = "Chat";
constexpr const char* Messages = " Messages ";
constexpr const char* To = "To:";
constexpr const char* Send = "Send";
constexpr const char* GiveItem = "Give Item";
constexpr const char* UsersInChat = " Users In Chat ";
} // namespace ChatTexts

namespace MindcraftTexts {
constexpr const char* Title = "Mindcraft";
constexpr const char* Monsters = " Monsters ";
constexpr const char* CheckAll = "(Un) Check All";
} // namespace MindcraftTexts

namespace EditorTexts {
constexpr const char* Quests = " Quests ";
constexpr const char* Set = "Set";
constexpr const char* Teleport = " Teleport ";
constexpr const char* X = "X:";
constexpr const char* Y = "Y:";
constexpr const char* JumpTo = " Jump to ";
constexpr const char* PlayerCharacter = " Player Character ";
constexpr const char* CommonInfo = " Common Info ";
constexpr const char* Other = " Other ";
constexpr const char* Item = " Item ";
constexpr const char* ItemName = "Name:";
// The item's fields, in the order the windows lay them out.
constexpr const char* ItemSort = "TItmSort:";
constexpr const char* ItemMaterial = "TMadeof:";
constexpr const char* ItemType = "Itemtype:";
constexpr const char* ItemCharge = "Charge:";
constexpr const char* ItemAc = "AC:";
constexpr const char* ItemMod1 = "Mod1:";
constexpr const char* ItemMod2 = "Mod2:";
constexpr const char* ItemDice1 = "Dice1:";
constexpr const char* ItemDice2 = "Dice2:";
constexpr const char* Generate = "Generate";
constexpr const char* OpenMap = "Open Map";
constexpr const char* KillAll = "Kill'em All";
constexpr const char* HaraKiri = "Hara-kiri";
} // namespace EditorTexts

// The message box of the game's questions and notes.
namespace MessageBoxTexts {
constexpr const char* Message = " Message ";
constexpr const char* Swap = "Swap";
constexpr const char* Yes = "Yes";
constexpr const char* No = "No";
} // namespace MessageBoxTexts

namespace MessageBufferTexts {
constexpr const char* Title = "Message Buffer";
} // namespace MessageBufferTexts

// The general error box (an unexpected fault, a file that cannot be written).
namespace ErrorBoxTexts {
constexpr const char* Title = "Error";
// A fault that carries no text of its own.
constexpr const char* Unexpected = "An unexpected error occurred.";
} // namespace ErrorBoxTexts

// The main window's (and the page's) title.
namespace MainWindowTexts {
constexpr const char* Title = "Vestmoor: The Graven Covenants";
} // namespace MainWindowTexts

// The browser page around the game: its own menu entries for the saved game and their
// notices, and the line shown once the game has ended.
namespace PageTexts {
constexpr const char* DownloadSavedGame = "Do&wnload saved game";
constexpr const char* UploadSavedGame = "&Upload saved game";
constexpr const char* NoSavedGame = "There is no saved game to download.";
constexpr const char* SavedGamePlaced = "The saved game is in place: Load Game (Alt+L) loads it.";
constexpr const char* Ended = "The game has ended. Reload the page to play again.";
} // namespace PageTexts
