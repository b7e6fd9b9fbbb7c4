// The application's event dispatch with the general error handler around it.
#include "ui/error_handler.h"

#include <QMessageBox>
#include <exception>

#include "game/windows/window_texts.h"

bool TGameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (!m_showing) {  // one box, even if the box's own events fail the same way
            m_showing = true;
            ShowError(m_mainWindow, QString::fromLocal8Bit(e.what()));
            m_showing = false;
        }
    } catch (...) {
        if (!m_showing) {
            m_showing = true;
            ShowError(m_mainWindow, ErrorBoxTexts::Unexpected);
            m_showing = false;
        }
    }
    return false;
}

void TGameApplication::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ErrorBoxTexts::Title, text, QMessageBox::Ok, parent);
    box.setObjectName("ErrorBox");
    box.exec();
}
