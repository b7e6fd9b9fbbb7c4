// The Pick Up Items window: the ten slots of the pile on the character's cell as tick boxes;
// OK (also Enter and Escape) takes or buys the ticked items. It shows what TPickUpModel gives
// it and calls it. Closing it by its close box takes nothing.
//
// Object names as the game's documents number the controls: GroupBox1 " Items ", CheckBox1 ..
// CheckBox10 (pile slots 0..9), Button1 "OK".
#pragma once

#include <QDialog>
#include <array>

#include "items/pile.h"

class QCheckBox;
class TPickUpModel;

class TPickUpWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPickUpWindow(TPickUpModel& model, QWidget* parent = nullptr);

    // The close box: the pile is tidied up, nothing is taken.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onOk();

    TPickUpModel& m_model;
    std::array<QCheckBox*, PileSlotCount> m_boxes{};
    bool m_taken = false;
};
