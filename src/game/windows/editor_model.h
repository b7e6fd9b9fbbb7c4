// The game editor window's model in a cheater's game: what the window shows and what each of
// its buttons does to the running game (the rules are in editor/game_editor.h). Every number comes from a text field the player types into: a field
// that holds no whole number gives the button's fallback value, and a number outside the
// field's range is refused with a message, so nothing is ever stored cut into a byte or used
// as an index.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/windows/window_texts.h"
#include "world/dungeon.h"

class TGame;

// The nine number fields of the item maker, as typed.
struct TItemFields {
    std::string name = "Kinslayer";
    std::string sort = "0";
    std::string material = "3";
    std::string type = "7";
    std::string count = "0";
    std::string ac = "0";
    std::string mod1 = "19";
    std::string mod2 = "79";
    std::string dice1 = "2";
    std::string dice2 = "21";
};

// A text field of the editor window: its control's name and the most characters it takes
// (0: no limit; the model refuses a number outside the field's range, whatever its length).
struct TEditorEdit {
    const char* name;
    int maxLength;
};
namespace EditorEdits {
inline constexpr TEditorEdit QuestStatus{"Edit1", 1};
inline constexpr TEditorEdit Column{"Edit2", 2};
inline constexpr TEditorEdit Row{"Edit3", 2};
inline constexpr TEditorEdit Name{"Edit4", 20};
inline constexpr TEditorEdit Attribute{"Edit5", 3};
inline constexpr TEditorEdit Points{"Edit6", 3};
inline constexpr TEditorEdit Skill{"Edit7", 0};
inline constexpr TEditorEdit Other{"Edit8", 0};
inline constexpr TEditorEdit ItemName{"Edit18", 20};
} // namespace EditorEdits

// The item maker's nine number fields in the order the windows lay them out (two columns, the
// first five in the first): the label, the field, and where TItemFields keeps its text.
struct TEditorItemField {
    const char* label;
    TEditorEdit edit;
    std::string TItemFields::*text;
};
inline constexpr std::array<TEditorItemField, 9> EditorItemFields{{
    {EditorTexts::ItemSort, {"Edit9", 1}, &TItemFields::sort},
    {EditorTexts::ItemMaterial, {"Edit11", 1}, &TItemFields::material},
    {EditorTexts::ItemType, {"Edit13", 1}, &TItemFields::type},
    {EditorTexts::ItemCharge, {"Edit15", 2}, &TItemFields::count},
    {EditorTexts::ItemAc, {"Edit17", 3}, &TItemFields::ac},
    {EditorTexts::ItemMod1, {"Edit10", 3}, &TItemFields::mod1},
    {EditorTexts::ItemMod2, {"Edit12", 3}, &TItemFields::mod2},
    {EditorTexts::ItemDice1, {"Edit14", 1}, &TItemFields::dice1},
    {EditorTexts::ItemDice2, {"Edit16", 2}, &TItemFields::dice2},
}};
inline constexpr std::size_t EditorItemFirstColumn = 5;

// The lists of the editor window whose choice shows value fields afresh.
enum TEditorList : int { elQuests, elAttributes, elPointKinds, elSkills, elOthers };

// The buttons of the editor window.
enum TEditorButton : int {
    ebSetQuest, ebTeleport, ebJump, ebSetCommon, ebSetAttribute, ebSetPoints, ebSetSkill,
    ebSetOther, ebGenerate, ebOpenMap, ebKillAll, ebHaraKiri,
};
// The value fields a window shows afresh from the game, as a set of bits.
enum TEditorField : unsigned {
    efNone = 0,
    efQuestStatus = 1u << 0,   // Edit1
    efPosition = 1u << 1,      // Edit2 and Edit3
    efAttribute = 1u << 2,     // Edit5
    efPoints = 1u << 3,        // Edit6
    efSkill = 1u << 4,         // Edit7
    efOther = 1u << 5,         // Edit8
};

class TEditorModel {
public:
    // Draws the caption of the close button.
    explicit TEditorModel(TGame& game);

    static const char* WindowCaption();
    const std::string& CloseCaption() const { return m_closeCaption; }
    // Set by Hara-kiri: the window closes when the button's handler ends.
    bool CloseRequested() const { return m_closeRequested; }

    // The fields a button's press refreshes: only the one its Set writes, so a number typed
    // into another group and not yet Set stays as typed. Jump, Common Info, Generate and the
    // three drastic commands refresh nothing.
    static unsigned RefreshedFields(TEditorButton button);
    // The fields a new choice in a list shows afresh: its group's fields (either list of the
    // Attributes group shows both of that group's fields).
    static unsigned RefreshedFieldsOfList(TEditorList list);
    // Every value field: what the window shows when it opens.
    static constexpr unsigned AllValueFields =
        efQuestStatus | efPosition | efAttribute | efPoints | efSkill | efOther;

    // The lists of the window.
    std::vector<std::string> QuestTitles() const;  // the titled quests, in quest order
    static std::vector<std::string> LevelNames();  // LevelCount entries
    static std::vector<std::string> RaceNames();
    static std::vector<std::string> ClassNames();
    static std::vector<std::string> SexNames();
    static std::vector<std::string> AttributeNames();  // ST, DX, IN, WL
    static std::vector<std::string> PointNames();      // "HP / MaxHP", "MP / MaxMP"
    static std::vector<std::string> SkillNames();
    static std::vector<std::string> OtherNames();      // Speed, Gold

    // What the fields show (their refresh), by the entry selected in their list.
    std::string QuestStatusText(int titleIndex) const;
    std::string ColumnText() const;
    std::string RowText() const;
    int CurrentLevel() const;
    // The entry the Jump to list starts on: the current level, or the first entry when the
    // current level is not one of the list's.
    int JumpListStart() const;
    std::string NameText() const;
    int Race() const;
    int Class() const;
    int Sex() const;
    std::string AttributeText(int index) const;
    std::string PointsText(int index) const;
    std::string SkillText(int index) const;
    std::string OtherText(int index) const;

    // The Set buttons. Each returns true when it changed the game; false when a value was
    // refused (the player was told why) or a list index was out of range.
    bool SetQuestStatus(int titleIndex, const std::string& text);
    bool Teleport(const std::string& columnText, const std::string& rowText);
    bool Jump(int levelIndex);
    bool SetCommon(const std::string& name, int race, int cls, int sex);
    bool SetAttribute(int index, const std::string& text);
    bool SetPoints(int index, const std::string& text);
    bool SetSkill(int index, const std::string& text);
    bool SetOther(int index, const std::string& text);
    // Generate: the item at the character's feet.
    bool Generate(const TItemFields& fields);
    // Open Map, Kill'em All, Hara-kiri.
    void OpenMap();
    void KillAll();
    void HaraKiri();

private:
    // The field's number, its fallback when it holds none, or nothing (and a message) when
    // the number lies outside min..max.
    bool ReadField(const std::string& text, long long fallback, long long min, long long max,
                   const char* what, long long& value);

    TGame& m_game;
    std::string m_closeCaption;
    bool m_closeRequested = false;
};

// Prayer in a cheater's game: the editor window, modal, on a fresh model.
void OpenEditor(TGame& game);

// What the editor window's controls hold when a button is pressed, read by the controls' names
// (ComboBox1..9, Edit1..18): the row chosen in a list, the text of an edit.
struct TEditorControls {
    std::function<int(std::string_view list)> choice;
    std::function<std::string(std::string_view edit)> text;
};

// Presses the editor's button of this name (Button2..Button13): calls the model's operation
// with the controls' values and returns which button it was; nothing for any other name
// (Close among them). A front end whose controls carry the window's names needs no table of
// its own.
std::optional<TEditorButton> PressEditorButton(TEditorModel& model, std::string_view button,
                                               const TEditorControls& controls);
