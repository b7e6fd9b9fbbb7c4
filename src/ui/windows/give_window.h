// The Give Item window, opened from the chat for its addressee: the present, unequipped
// backpack items in a list; OK gives the selected one, Cancel gives nothing. It shows what
// TGiveModel gives it and calls it.
//
// Object names as the game's documents number the controls: Label1 the question, ListBox1 the
// item descriptions, ListBox2 (hidden) their backpack slots, Button1 "OK", Button2 "Cancel".
#pragma once

#include <QDialog>

class QListWidget;
class TGiveModel;

class TGiveWindow : public QDialog {
    Q_OBJECT
public:
    explicit TGiveWindow(TGiveModel& model, QWidget* parent = nullptr);

private:
    void onOk();

    TGiveModel& m_model;
    QListWidget* m_items = nullptr;
    QListWidget* m_slots = nullptr;
};
