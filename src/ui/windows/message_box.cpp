// The Message Box window's controls, buttons and keys.
#include "ui/windows/message_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "game/windows/message_box.h"
#include "game/windows/window_texts.h"

namespace {

// The box's icon: a round yellow sign with an exclamation mark, drawn in code.
QPixmap IconPicture()
{
    // The picture is 33 by 33 pixels, the size of the icon label that shows it.
    QPixmap pixmap(33, 33);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(250, 210, 60));
    // The circle's 1.5-pixel margin keeps the 1.5-pixel outline inside the picture: 1.5 + 30 +
    // 0.75 = 32.25, below 33.
    p.drawEllipse(QRectF(1.5, 1.5, 30, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 0));
    // The bar and the dot are 4 pixels wide from x=14.5, so both are centred at 16.5, the
    // picture's middle.
    p.drawRoundedRect(QRectF(14.5, 7, 4, 13), 1.5, 1.5);
    p.drawEllipse(QRectF(14.5, 22, 4, 4));
    return pixmap;
}

} // namespace

TMessageBox::TMessageBox(QWidget* parent, const QString& text, const QString& caption, int kind)
    : QDialog(parent), m_kind(kind)
{
    setObjectName(MessageBoxName);
    setWindowTitle(caption);
    setFixedSize(345, 123);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(MessageBoxTexts::Message, this);
    group->setObjectName(MessageBoxGroupName);
    group->setGeometry(8, 8, 329, 65);
    auto* icon = new QLabel(group);
    icon->setObjectName("Image1");
    icon->setGeometry(14, 20, 33, 33);
    icon->setPixmap(IconPicture());
    auto* label = new QLabel(text, group);
    label->setObjectName(MessageBoxTextName);
    label->setGeometry(56, 24, 265, 33);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The kind's buttons from the core's table, right-aligned in a row of 75-pixel buttons.
    const TMessageBoxKind& box = MessageBoxKind(kind);
    for (std::size_t i = 0; i < box.count; ++i) {
        const TMessageBoxButton& b = box.buttons[i];
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(b.name);
        // The last button starts at x=256 and each earlier one 80 pixels further left; three
        // buttons start at 96, 176 and 256.
        button->setGeometry(256 - 80 * static_cast<int>(box.count - 1 - i), 88, 75, 25);
        button->setAutoDefault(true);  // Enter presses the focused button
        // The result is copied into the lambda, so each button reports its own table entry.
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
        // If the table's focus index is not below count, no button becomes the default.
        if (i == box.focus) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

void TMessageBox::Finish(int result)
{
    m_result = result;
    // accept() makes exec() return Accepted, so Ask returns the stored result.
    accept();
}

void TMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape gives the kind's own escape result and closes as accepted, instead of QDialog's
        // reject.
        Finish(MessageBoxEscapeResult(m_kind));
        return;
    }
    // Other keys keep the dialog's handling, so Enter presses the focused or default button.
    QDialog::keyPressEvent(event);
}

int TMessageBox::Ask(QWidget* parent, const QString& text, const QString& caption, int kind)
{
    TMessageBox box(parent, text, caption, kind);
    // Buttons and Escape both accept, so a rejected box means the title bar's close button or
    // another reject that bypasses them.
    if (box.exec() == QDialog::Rejected)  // the close box
        return MessageBoxCloseResult;
    return box.Result();
}
