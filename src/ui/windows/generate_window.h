// The Generate window: the player picks race, class and sex, sees the rolled attributes,
// points, skills and starting items, rolls again as often as wanted, edits the proposed name
// and starts the game with OK. Every roll is the core model's (TGenerateModel); the window only shows
// the texts it returns. The main window reads the name field after OK.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGenerateModel;

class TGenerateWindow : public QDialog {
    Q_OBJECT
public:
    TGenerateWindow(TGenerateModel& model, QWidget* parent = nullptr);

    // The name field as it stands (at most 20 characters can be typed).
    QString Name() const;

    // Rolls the character with the chosen race, class and sex and shows the result.
    void Roll();

protected:
    // The window's activation: every time it is shown, a fresh roll.
    void showEvent(QShowEvent* event) override;

private:
    TGenerateModel& m_model;
    QLineEdit* m_name = nullptr;
    QComboBox* m_race = nullptr;
    QComboBox* m_class = nullptr;
    QComboBox* m_sex = nullptr;
    QLabel* m_attributes = nullptr;
    QLabel* m_points = nullptr;
    QLabel* m_armourClass = nullptr;
    QLabel* m_skills = nullptr;
    QLabel* m_kit = nullptr;
};
