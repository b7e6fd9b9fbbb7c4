// The Give Item window's controls and the core operation behind them.
#include "ui/windows/give_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "game/windows/window_texts.h"
#include "talk/gift.h"
#include "ui/game_text.h"

TGiveWindow::TGiveWindow(TGiveModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName("Form6");
    setWindowTitle(GiveTexts::Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(241, 312);

    // The question comes from the model and wraps within the label's 209-pixel width.
    auto* question = new QLabel(FromGameText(m_model.Prompt()), this);
    question->setObjectName("Label1");
    question->setGeometry(16, 6, 209, 25);
    question->setWordWrap(true);
    m_items = new QListWidget(this);
    m_items->setObjectName("ListBox1");
    m_items->setGeometry(8, 40, 225, 225);
    // A hidden list kept row-for-row beside the visible one; row i holds the backpack slot of
    // choice i as text.
    m_slots = new QListWidget(this);
    m_slots->setObjectName("ListBox2");
    m_slots->setGeometry(8, 232, 225, 33);
    m_slots->hide();
    // Both lists are filled in the same loop, so a row of ListBox1 and the same row of ListBox2
    // always describe the same choice.
    for (const TGiveChoice& choice : m_model.Choices()) {
        m_items->addItem(FromGameText(choice.text));
        m_slots->addItem(QString::number(choice.slot));
    }
    // With no choices the list is disabled, and onOk then gives nothing.
    if (m_items->count() > 0)
        m_items->setCurrentRow(0);
    else
        m_items->setEnabled(false);

    auto* ok = new QPushButton(CommonTexts::Ok, this);
    ok->setObjectName("Button1");
    ok->setGeometry(72, 280, 75, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton(CommonTexts::Cancel, this);
    cancel->setObjectName("Button2");
    cancel->setGeometry(152, 280, 75, 25);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TGiveWindow::onOk);
    connect(cancel, &QPushButton::clicked, this, &TGiveWindow::reject);

    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TGiveWindow::onOk()
{
    // currentRow() is -1 when no row is selected.
    const int row = m_items->currentRow();
    if (m_items->isEnabled() && row >= 0)
        m_model.Give(m_slots->item(row)->text().toInt());
    // The window closes as accepted whether or not an item was given.
    accept();
}
