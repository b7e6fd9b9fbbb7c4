// The general error handler: an exception that escapes a window event is caught here, shown
// in one error box, and the game goes on.
#pragma once

#include <QApplication>

class TGameApplication : public QApplication {
public:
    TGameApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }

    // Shows an error text in the error box (also used for reported I/O errors).
    static void ShowError(QWidget* parent, const QString& text);

private:
    QWidget* m_mainWindow = nullptr;
    bool m_showing = false;
};
