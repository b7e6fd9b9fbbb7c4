// The Message Box window's controls, buttons and keys.
#include "ui/windows/message_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "game/frontend.h"
#include "game/windows/window_texts.h"

namespace {

// The box's icon: a round yellow sign with an exclamation mark, drawn in code.
QPixmap IconPicture()
{
    QPixmap pixmap(33, 33);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QRectF(1.5, 1.5, 30, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 0));
    p.drawRoundedRect(QRectF(14.5, 7, 4, 13), 1.5, 1.5);
    p.drawEllipse(QRectF(14.5, 22, 4, 4));
    return pixmap;
}

} // namespace

TMessageBox::TMessageBox(QWidget* parent, const QString& text, const QString& caption, int kind)
    : QDialog(parent), m_kind(kind)
{
    setObjectName("Form10");
    setWindowTitle(caption);
    setFixedSize(345, 123);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(MessageBoxTexts::Message, this);
    group->setObjectName("GroupBox1");
    group->setGeometry(8, 8, 329, 65);
    auto* icon = new QLabel(group);
    icon->setObjectName("Image1");
    icon->setGeometry(14, 20, 33, 33);
    icon->setPixmap(IconPicture());
    auto* label = new QLabel(text, group);
    label->setObjectName("Label1");
    label->setGeometry(56, 24, 265, 33);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto makeButton = [this](const char* name, const QString& caption, int x, int result) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(x, 88, 75, 25);
        button->setAutoDefault(true);  // Enter presses the focused button
        connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
        return button;
    };
    QPushButton* swap = makeButton("Button4", MessageBoxTexts::Swap, 96, mrSwap);
    QPushButton* yes = makeButton("Button2", MessageBoxTexts::Yes, 176, mrYes);
    QPushButton* no = makeButton("Button3", MessageBoxTexts::No, 256, mrNo);
    QPushButton* ok = makeButton("Button1", CommonTexts::Ok, 256, mrOk);
    swap->setVisible(kind == mbYesNoSwap);
    yes->setVisible(kind != mbOk);
    no->setVisible(kind != mbOk);
    ok->setVisible(kind == mbOk);
    if (kind == mbOk) {
        ok->setDefault(true);
        ok->setFocus();
    } else {
        yes->setFocus();
    }
}

void TMessageBox::Finish(int result)
{
    m_result = result;
    accept();
}

void TMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Finish(m_kind == mbOk ? mrOk : mrNo);
        return;
    }
    QDialog::keyPressEvent(event);
}

int TMessageBox::Ask(QWidget* parent, const QString& text, const QString& caption, int kind)
{
    TMessageBox box(parent, text, caption, kind);
    box.exec();  // the close box leaves the result at 0
    return box.Result();
}
