// The Mindcraft window: what the character senses of the level's monsters and the powers it
// may aim at those it checks. It shows what game/mindcraft.h gives it; a power button hides the
// window while the cast runs its turns, then closes it.
//
// Object names, numbered in the order of the controls: Label1 the heading, GroupBox1
// " Monsters " with CheckListBox1 and the hidden ListBox1 of slot numbers, CheckBox1
// "(Un) Check All", Label2 the cast time, Button1 "Mind Blast", Button2 "Slow Fiend",
// Button3 "Will Bash", Button4 "Calm Beast", Button5 "Cancel".
#pragma once

#include <QDialog>
#include <vector>

#include "mind/powers.h"

class QCheckBox;
class QLabel;
class QListWidget;
class TMindcraftModel;

class TMindcraftWindow : public QDialog {
    Q_OBJECT
public:
    TMindcraftWindow(TMindcraftModel& model, QWidget* parent = nullptr);

private:
    void onChecksChanged();
    void onCheckAll(bool checked);
    void onPower(TPower power);

    TMindcraftModel& m_model;
    QListWidget* m_monsters = nullptr;
    QCheckBox* m_checkAll = nullptr;
    QLabel* m_castTime = nullptr;
};
