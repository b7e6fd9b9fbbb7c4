// The Chat window, styled as a chat room: the conversation, the users in the room, the
// addressee, the line being typed and the buttons. It shows what the chat model of talk/chat
// says and calls it: Activate when shown, Send on the Send button or Enter, Tick every second,
// GiveItem on the Give Item button, Deactivate when it closes (Cancel or Escape).
//
// Object names as the game's documents number the controls: Form8 the window, GroupBox1
// " Messages " with ListBox1 the conversation, Label1 "To:", ComboBox1 the addressee, Edit1 the
// line, Button2 "Send", Button3 "Give Item", ComboBox2 the hidden slot numbers, GroupBox2
// " Users In Chat " with ListBox2 the users, Button1 "Cancel", Timer1 the one-second clock.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class TChatModel;

class TChatWindow : public QDialog {
    Q_OBJECT
public:
    TChatWindow(TChatModel& model, QWidget* parent = nullptr);

    // Every way of closing ends here: the status rows are redrawn under the window.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onSend();
    void onGiveItem();
    void onTick();
    void onAddresseeChosen(int index);
    // Shows the model's lists, conversation and controls; closes when the model asks.
    void showModel();

    TChatModel& m_model;
    QListWidget* m_conversation = nullptr;
    QListWidget* m_users = nullptr;
    QLabel* m_toLabel = nullptr;
    QComboBox* m_addressees = nullptr;
    QComboBox* m_slots = nullptr;
    QLineEdit* m_input = nullptr;
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_giveButton = nullptr;
    QTimer* m_clock = nullptr;
    bool m_closing = false;
};
