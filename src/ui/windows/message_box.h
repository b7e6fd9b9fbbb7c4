// The Message Box window: the one modal question and notice box of the game.
// Kind 0 shows "OK"; kind 1 "Yes" and "No"; kind 2 "Swap", "Yes" and "No".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TMessageBox : public QDialog {
    Q_OBJECT
public:
    TMessageBox(QWidget* parent, const QString& text, const QString& caption, int kind);
    // The result as ShowMsgBox returns it: 0 OK (or closed), 1 No, 2 Yes, 3 Swap.
    int Result() const { return m_result; }

    // Shows a box modally and returns its result.
    static int Ask(QWidget* parent, const QString& text, const QString& caption, int kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Finish(int result);

    int m_kind;
    int m_result = 0;
};
