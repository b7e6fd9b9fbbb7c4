// The Message Buffer window's list and placement.
#include "ui/windows/message_buffer_window.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include "game/windows/window_texts.h"

TMessageBufferWindow::TMessageBufferWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form6");
    setWindowTitle(MessageBufferTexts::Title);
    // The width is fixed at 420; the height starts at 100 and can be changed between 60 and 180.
    setFixedWidth(420);
    setMinimumHeight(60);
    setMaximumHeight(180);
    resize(420, 100);
    m_list = new QListWidget(this);
    m_list->setObjectName("ListBox1");
    // The list never takes the keyboard focus.
    m_list->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the list fill the whole window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void TMessageBufferWindow::Append(const QString& line)
{
    m_list->addItem(line);
    // Scrolling keeps the newest line in view.
    m_list->scrollToBottom();
}

void TMessageBufferWindow::RemoveOldest()
{
    // takeItem removes the first row and returns it, so it is deleted here; on an empty list it
    // returns null, and deleting null does nothing.
    delete m_list->takeItem(0);
}

void TMessageBufferWindow::Clear()
{
    m_list->clear();
}

QStringList TMessageBufferWindow::Lines() const
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    return lines;
}

void TMessageBufferWindow::ShowFloating(bool visible)
{
    if (!visible) {
        hide();
        return;
    }
    // The window is centred on the main window's frame only the first time it is shown; later
    // shows keep wherever the player moved it.
    if (!m_placed && parentWidget()) {
        QRect main = parentWidget()->frameGeometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
        m_placed = true;
    }
    show();
}

void TMessageBufferWindow::closeEvent(QCloseEvent* event)
{
    // A close from the title bar is accepted and reported; ShowFloating(false) hides the window
    // without a close event, so it does not emit.
    event->accept();
    Q_EMIT closedByUser();
}
