// The general error handler: an exception escaping an event handler is shown in one error box
// and the application goes on.
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "ui/error_handler.h"

namespace {

class TThrowingObject : public QObject {
public:
    int events = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++events;
            throw std::runtime_error("disk on fire");
        }
        return QObject::event(e);
    }
};

} // namespace

int main(int argc, char** argv)
{
    TGameApplication app(argc, argv);
    TThrowingObject object;
    QStringList shown;
    int boxes = 0;
    // Answer each error box as it opens and note its text.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ++boxes;
                shown << box->text();
                box->accept();
            }
    });
    poll.start(10);

    QEvent first(QEvent::User), second(QEvent::User);
    QCoreApplication::sendEvent(&object, &first);
    QCoreApplication::sendEvent(&object, &second);  // the game went on: a second error shows too
    bool ok = object.events == 2 && boxes == 2 && shown.value(0) == "disk on fire";
    if (!ok)
        qWarning("events %d, boxes %d, first text '%s'", object.events, boxes,
                 qPrintable(shown.value(0)));
    return ok ? 0 : 1;
}
