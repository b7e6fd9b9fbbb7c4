// The Inventory window: the character sheet, the worn equipment and the 20 backpack slots; Use
// wields, wears or drinks the item chosen in the selector, Drop drops (or sells) the ticked
// items. It shows what TInventoryModel gives it and calls it; Close and Escape close it.
//
// Object names as the game's documents number the controls: GroupBox1 " Backpack " with
// ComboBox1 (the item selector), Button1 "Use", Label1 "Items:", Label2 "Drop:", CheckBox1 ..
// CheckBox20 (slots 0..19) and Button2 "Drop"; GroupBox2 " Equipment " with Label3..Label6
// (head, hand, body, feet); GroupBox3 " Player Character Info " with GroupBox4 " Name "
// (Label7), GroupBox5 " Attributes " (Label8 race, Label9 class, Label10 sex, Label11 AC,
// Label12 experience level, Label13 experience, Label14 attributes, Label15 HP, Label16 MP,
// Label17 gold, Label18 attack, Label19 speed) and GroupBox6 " Skills " (Label20); Button3
// "Close (Esc)".
#pragma once

#include <QDialog>
#include <array>

#include "creatures/pc.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TInventoryModel;

class TInventoryWindow : public QDialog {
    Q_OBJECT
public:
    explicit TInventoryWindow(TInventoryModel& model, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void onUse();
    void onDrop();

    TInventoryModel& m_model;
    QComboBox* m_itemSelector = nullptr;
    std::array<QCheckBox*, BackpackSize> m_dropBoxes{};
    std::array<QLabel*, EquipmentCount> m_equipment{};
    QLabel* m_name = nullptr;
    QLabel* m_race = nullptr;
    QLabel* m_class = nullptr;
    QLabel* m_sex = nullptr;
    QLabel* m_armourClass = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_experience = nullptr;
    QLabel* m_attributes = nullptr;
    QLabel* m_hitPoints = nullptr;
    QLabel* m_mindPoints = nullptr;
    QLabel* m_gold = nullptr;
    QLabel* m_attack = nullptr;
    QLabel* m_speed = nullptr;
    QLabel* m_skills = nullptr;
};
