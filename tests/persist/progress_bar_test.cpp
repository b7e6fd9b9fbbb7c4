// The progress bar the main window shows while a game is saved or loaded: 400 x 30 in the
// middle of the screen, over the picture, without changing the window's size.
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "scripted_random.h"
#include "ui/main_window.h"
#include "ui/screen_widget.h"

class ProgressBarTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void barLiesOverTheMiddleOfTheScreen()
    {
        TMainWindow window(SeededRandom());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize size = window.size();
        auto* bar = window.findChild<QProgressBar*>("ProgressBar1");
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());

        window.SetProgress(20);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 20);
        QCOMPARE(bar->size(), QSize(400, 30));
        QCOMPARE(bar->parentWidget(), window.Screen()->parentWidget());
        QCOMPARE(window.Screen()->geometry(), QRect(0, 0, 640, 400));
        QCOMPARE(bar->geometry(), QRect(120, 185, 400, 30));
        QCOMPARE(window.size(), size);

        window.SetProgress(100);
        QCOMPARE(bar->value(), 100);
        window.SetProgress(-1);
        QVERIFY(!bar->isVisible());
        QCOMPARE(window.size(), size);
    }
};

QTEST_MAIN(ProgressBarTest)
#include "progress_bar_test.moc"
