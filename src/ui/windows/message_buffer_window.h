// The Message Buffer window: floats above the main window and lists the message lines that
// scrolled off the message rows, oldest first.
#pragma once

#include <QWidget>

class QListWidget;

class TMessageBufferWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMessageBufferWindow(QWidget* mainWindow);
    void Append(const QString& line);
    void RemoveOldest();
    void Clear();
    QStringList Lines() const;
    // Shows (centred above the main window the first time) or hides the window.
    void ShowFloating(bool visible);

Q_SIGNALS:
    // The player closed it with its own close box.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* m_list;
    bool m_placed = false;
};
