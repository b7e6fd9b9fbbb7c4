// The Pick Up Items window's controls and the core operations behind them.
#include "ui/windows/pickup_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "game/windows/pick_up_model.h"
#include "game/windows/window_texts.h"
#include "ui/game_text.h"

// Lays out one tick box per pile slot inside the group and centres the window on its parent's
// screen, or on the primary screen without a parent; captions and states are set on each showing
// instead.
TPickUpWindow::TPickUpWindow(TPickUpModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName("Form5");
    setWindowTitle(PickUpTexts::Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(354, 237);

    auto* items = new QGroupBox(PickUpTexts::Items, this);
    items->setObjectName("GroupBox1");
    items->setGeometry(8, 8, 337, 185);
    for (int i = 0; i < PileSlotCount; ++i) {
        auto* box = new QCheckBox(items);
        box->setObjectName(QString("CheckBox%1").arg(i + 1));
        // Each box is 16 pixels below the last: slot 0 at y 16, slot 1 at y 32.
        box->setGeometry(8, 16 + 16 * i, 321, 17);
        box->setLayoutDirection(Qt::RightToLeft);  // the text on the left
        m_boxes[i] = box;
    }
    auto* ok = new QPushButton(CommonTexts::Ok, this);
    ok->setObjectName("Button1");
    ok->setGeometry(272, 204, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TPickUpWindow::onOk);

    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TPickUpWindow::showEvent(QShowEvent* event)
{
    // Each showing asks the model for a fresh view and clears the old ticks, and resets m_taken so
    // this showing can take once.
    const auto view = m_model.Activate();
    for (int i = 0; i < PileSlotCount; ++i) {
        m_boxes[i]->setChecked(false);
        m_boxes[i]->setText(FromGameText(view[i].caption));
        m_boxes[i]->setEnabled(view[i].enabled);
    }
    m_taken = false;
    QDialog::showEvent(event);
}

void TPickUpWindow::keyPressEvent(QKeyEvent* event)
{
    // OK is the cancel button too: Escape presses it.
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps QDialog's own Escape handling, which would call reject and take
        // nothing, from running.
        onOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPickUpWindow::onOk()
{
    // Index i holds slot i's tick; value-initialised, so any slot not set stays false.
    std::array<bool, PileSlotCount> ticked{};
    for (int i = 0; i < PileSlotCount; ++i)
        ticked[i] = m_boxes[i]->isChecked();
    m_model.Take(ticked);
    // Marks the take as done so a later reject does not call Take a second time.
    m_taken = true;
    accept();
}

void TPickUpWindow::reject()
{
    if (!m_taken) {
        // An empty brace list gives all false: nothing is taken, but the model still gets its Take
        // call.
        m_model.Take({});
        m_taken = true;
    }
    QDialog::reject();
}
