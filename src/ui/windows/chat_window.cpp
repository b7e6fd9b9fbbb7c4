// The Chat window's controls and the chat model behind them.
#include "ui/windows/chat_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <type_traits>
#include <vector>

#include "game/windows/window_texts.h"
#include "talk/chat.h"
#include "ui/game_text.h"

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place)
{
    // The geometry is absolute, in the coordinates of the parent widget.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Enter belongs to the input line, which sends; no button takes it as default.
    button->setAutoDefault(false);
    return button;
}

// Each line of the model is converted with FromGameText, in the model's order.
QStringList FromModel(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list.append(FromGameText(line));
    return list;
}

// Lists are rebuilt only when their content changed, so a drop-down the player holds open is
// not closed by every tick of the clock.
template <typename TList>
QStringList Items(TList* list)
{
    // The texts are read back from the control itself; if constexpr compiles only the branch that
    // fits each list type, itemText for a QComboBox and item(i)->text() for a QListWidget.
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        if constexpr (std::is_same_v<TList, QComboBox>)
            items.append(list->itemText(i));
        else
            items.append(list->item(i)->text());
    }
    return items;
}

template <typename TList>
void ShowItems(TList* list, const QStringList& items)
{
    // Clearing and refilling happen only on a real difference, which also keeps a combo box's
    // chosen item and any scroll position in place between ticks.
    if (Items(list) == items)
        return;
    list->clear();
    list->addItems(items);
}

} // namespace

// The window has a fixed size, and every control sits at an absolute place in its group box. The
// slot combo box is never shown: its items and index are kept in step with the addressee's. The
// clock is created stopped; showEvent starts it and done stops it.
TChatWindow::TChatWindow(TChatModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName("Form8");
    setWindowTitle(ChatTexts::Title);
    setFixedSize(505, 330);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* messages = new QGroupBox(ChatTexts::Messages, this);
    messages->setObjectName("GroupBox1");
    messages->setGeometry(8, 8, 345, 281);
    m_conversation = new QListWidget(messages);
    m_conversation->setObjectName("ListBox1");
    m_conversation->setGeometry(8, 18, 329, 197);
    m_toLabel = new QLabel(ChatTexts::To, messages);
    m_toLabel->setObjectName("Label1");
    m_toLabel->setGeometry(8, 224, 24, 21);
    m_addressees = new QComboBox(messages);
    m_addressees->setObjectName("ComboBox1");
    m_addressees->setGeometry(36, 222, 301, 22);
    m_input = new QLineEdit(messages);
    m_input->setObjectName("Edit1");
    m_input->setGeometry(8, 250, 161, 22);
    // A maximum length that is zero or less leaves QLineEdit's own limit.
    if (ChatInputMaxLength > 0)
        m_input->setMaxLength(ChatInputMaxLength);
    m_sendButton = MakeButton(messages, "Button2", ChatTexts::Send, QRect(176, 248, 75, 25));
    m_giveButton = MakeButton(messages, "Button3", ChatTexts::GiveItem, QRect(258, 248, 79, 25));
    m_slots = new QComboBox(messages);
    m_slots->setObjectName("ComboBox2");
    m_slots->hide();

    auto* users = new QGroupBox(ChatTexts::UsersInChat, this);
    users->setObjectName("GroupBox2");
    users->setGeometry(360, 8, 137, 281);
    m_users = new QListWidget(users);
    m_users->setObjectName("ListBox2");
    m_users->setGeometry(8, 18, 121, 255);

    auto* cancel = MakeButton(this, "Button1", CommonTexts::Cancel, QRect(422, 298, 75, 25));

    m_clock = new QTimer(this);
    m_clock->setObjectName("Timer1");
    m_clock->setInterval(ChatClockPeriodMs);

    // Enter in the line and the Send button share onSend; Cancel goes through reject, which ends
    // in done.
    connect(m_input, &QLineEdit::returnPressed, this, &TChatWindow::onSend);
    connect(m_sendButton, &QPushButton::clicked, this, &TChatWindow::onSend);
    connect(m_giveButton, &QPushButton::clicked, this, &TChatWindow::onGiveItem);
    connect(cancel, &QPushButton::clicked, this, &TChatWindow::reject);
    connect(m_clock, &QTimer::timeout, this, &TChatWindow::onTick);
    // Qt emits activated only when the user chooses an item, not on the setCurrentIndex calls in
    // showModel, so showing the model does not feed Select back into it.
    connect(m_addressees, &QComboBox::activated, this, &TChatWindow::onAddresseeChosen);
}

// Activate comes before the first showModel, so the window opens with the model's current state.
// The line takes focus only when the model shows it.
void TChatWindow::showEvent(QShowEvent* event)
{
    m_model.Activate();
    showModel();
    m_clock->start();
    QDialog::showEvent(event);
    if (m_input->isVisible())
        m_input->setFocus();
}

// The clock stops before Deactivate, so no Tick reaches a deactivated model. m_closing keeps a
// later showModel from calling accept a second time while the window closes.
void TChatWindow::done(int result)
{
    m_clock->stop();
    m_closing = true;
    m_model.Deactivate();
    QDialog::done(result);
}

void TChatWindow::onSend()
{
    // The Send button is hidden together with the line, but Enter can still reach a hidden line;
    // the guard keeps that from sending.
    if (m_input->isHidden())
        return;
    // The typed text is converted to game text, then the line is cleared and the model shown, so a
    // reply the model adds at once appears straight away.
    m_model.Send(ToGameText(m_input->text()));
    m_input->clear();
    showModel();
    if (m_input->isVisible())
        m_input->setFocus();
}

void TChatWindow::onGiveItem()
{
    m_model.GiveItem();
    showModel();
}

void TChatWindow::onTick()
{
    m_model.Tick();
    showModel();
}

// The index goes to the model as Qt gives it, and the next showModel sets both combo boxes from
// the model's Selection.
void TChatWindow::onAddresseeChosen(int index) { m_model.Select(index); }

void TChatWindow::showModel()
{
    // Once the model asks to close, nothing else is shown.
    if (m_model.CloseRequested()) {
        if (!m_closing)
            accept();
        return;
    }
    // The conversation scrolls to the bottom only when its lines changed, so a player who scrolled
    // back is not pulled down on every tick.
    const QStringList lines = FromModel(std::vector<std::string>(m_model.Lines().begin(), m_model.Lines().end()));
    if (Items(m_conversation) != lines) {
        ShowItems(m_conversation, lines);
        m_conversation->scrollToBottom();
    }
    // Both combo boxes take the model's one Selection, so the hidden slot list always points at
    // the same entry as the addressee list.
    ShowItems(m_users, FromModel(m_model.Users()));
    ShowItems(m_addressees, FromModel(m_model.Addressees()));
    m_addressees->setCurrentIndex(m_model.Selection());
    ShowItems(m_slots, FromModel(m_model.Slots()));
    m_slots->setCurrentIndex(m_model.Selection());

    // The label, the addressee, the line and both buttons are shown or hidden together, as the
    // model says.
    const bool input = m_model.InputVisible();
    for (QWidget* control : {static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_addressees),
                             static_cast<QWidget*>(m_input), static_cast<QWidget*>(m_sendButton),
                             static_cast<QWidget*>(m_giveButton)})
        control->setVisible(input);
}
