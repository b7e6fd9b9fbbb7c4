// The game editor window of a cheater's game: quests, teleport, jump, the character's
// particulars, qualities, speed and gold, the item maker, Open Map, Kill'em All and Hara-kiri.
// It shows what game/editor_model.h gives it and calls its buttons; after each button the
// fields are read back from the game.
//
// Object names as the game's documents number the controls: Button1 the close button,
// Button2..Button9 the Set buttons (quest, teleport, jump, attribute, points, skill, other,
// common info), Button10 "Generate", Button11 "Open Map", Button12 "Kill'em All", Button13
// "Hara-kiri"; ComboBox1 quests, ComboBox2 levels, ComboBox3..5 race, class, sex, ComboBox6
// attributes, ComboBox7 points, ComboBox8 skills, ComboBox9 other; Edit1 quest status, Edit2
// and Edit3 column and row, Edit4 name, Edit5..Edit8 the values, Edit9..Edit18 the item's
// fields; Label1 "X:", Label2 "Y:".
#pragma once

#include <QDialog>

#include <array>

#include "game/windows/editor_model.h"

class QComboBox;
class QLineEdit;

class TEditorWindow : public QDialog {
    Q_OBJECT
public:
    TEditorWindow(TEditorModel& model, QWidget* parent = nullptr);

private:
    void refreshQuest();
    void refreshTeleport();
    void refreshAttribute();
    void refreshPoints();
    void refreshSkill();
    void refreshOther();
    // Reads the given value fields (TEditorField bits) back from the game.
    void refresh(unsigned fields);
    // Runs a button's operation, reads back the fields that button refreshes, and closes when
    // the model asks.
    template <typename F>
    void run(TEditorButton button, F&& operation);

    TEditorModel& m_model;
    QComboBox* m_quests = nullptr;
    QLineEdit* m_questStatus = nullptr;
    QLineEdit* m_column = nullptr;
    QLineEdit* m_row = nullptr;
    QComboBox* m_levels = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_race = nullptr;
    QComboBox* m_class = nullptr;
    QComboBox* m_sex = nullptr;
    QComboBox* m_attributes = nullptr;
    QLineEdit* m_attribute = nullptr;
    QComboBox* m_pointKinds = nullptr;
    QLineEdit* m_points = nullptr;
    QComboBox* m_skills = nullptr;
    QLineEdit* m_skill = nullptr;
    QComboBox* m_others = nullptr;
    QLineEdit* m_other = nullptr;
    QLineEdit* m_itemName = nullptr;
    // The item maker's number fields, in the order of EditorItemFields.
    std::array<QLineEdit*, EditorItemFields.size()> m_itemFields{};
};
