// The main window's menu, the Message Box and the Message Buffer window, offscreen.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "game/commands.h"
#include "game/messages.h"
#include "game/windows/message_box.h"
#include "scripted_random.h"
#include "ui/main_window.h"
#include "ui/screen_widget.h"
#include "ui/window_scale.h"
#include "ui/windows/message_box.h"
#include "ui/windows/message_buffer_window.h"

namespace {

// Runs `act` on the next modal dialog that opens.
void WhenDialogOpens(std::function<void(QDialog*)> act)
{
    // A zero-delay single shot fires on the next pass of an event loop, which here is the loop a
    // modal dialog starts. So this has to be scheduled before the call that blocks on the dialog,
    // as every caller here does.
    QTimer::singleShot(0, [act] {
        // Only the first visible dialog found is acted on, and the return stops the scan. The
        // check runs once and is not retried, so a dialog that opens later is left waiting.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        QFAIL("no dialog opened");
    });
}

} // namespace

// QtTest runs these private slots in the order they are declared, and every window in them reads
// and writes the same settings store under m_config.
class ShellWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;

private Q_SLOTS:
    // Runs once before any test. It points the XDG config location at the temporary directory, so
    // the QSettings written and read by the windows stay inside it.
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // Test mode stays off, so the standard locations follow the XDG variable set above rather
        // than a separate test location.
        QStandardPaths::setTestModeEnabled(false);
    }

    // Each row gives a box kind, the control used to end the box, and the number Ask must return.
    // For example, "yes" clicks Button2 on a kind-1 box and expects 2. Escape on that kind gives
    // 1, the same as "no", while the close box gives 0.
    void messageBoxResults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");  // object name to click, or "Escape" / "Close"
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << 0 << "Button1" << 0;
        QTest::newRow("ok escape") << 0 << "Escape" << 0;
        QTest::newRow("yes") << 1 << "Button2" << 2;
        QTest::newRow("no") << 1 << "Button3" << 1;
        QTest::newRow("yes/no escape") << 1 << "Escape" << 1;
        QTest::newRow("yes/no close box") << 1 << "Close" << 0;
        QTest::newRow("swap") << 2 << "Button4" << 3;
        QTest::newRow("swap escape") << 2 << "Escape" << 1;
    }

    // Ask blocks in the dialog's own loop, so the answer is scheduled first and runs inside that
    // loop.
    void messageBoxResults()
    {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(int, result);
        WhenDialogOpens([button](QDialog* box) {
            if (button == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (button == "Close")
                box->close();
            else
                box->findChild<QPushButton*>(button)->click();
        });
        // The returned number is the only thing compared, so Escape, the close box and a click are
        // told apart only by their results.
        QCOMPARE(TMessageBox::Ask(nullptr, "Are you sure?", "Question", kind), result);
    }

    // The box shows exactly the buttons of the core's table for its kind, left to right, with
    // their captions, the table's focus (which Enter presses) and its Escape.
    void messageBoxShowsTheButtonsOfItsKindFromTheTable()
    {
        // Each of the three kinds is checked against its own entry in the core's table, so a
        // change to the table is followed by the box without editing this test.
        for (int kind : {mbOk, mbYesNo, mbYesNoSwap}) {
            const TMessageBoxKind& table = MessageBoxKind(kind);
            TMessageBox box(nullptr, "Text", "Caption", kind);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QCOMPARE(box.windowTitle(), QString("Caption"));
            // This is the 1x size, which holds because the zoom test runs last and ends at actual
            // size.
            QCOMPARE(box.size(), QSize(345, 123));
            // Hidden buttons are left out, and the rest are sorted by x. Index i then means the
            // i-th button from the left, matching the table's order.
            QList<QPushButton*> shown;
            for (QPushButton* b : box.findChildren<QPushButton*>())
                if (b->isVisible())
                    shown << b;
            std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
            QCOMPARE(shown.size(), int(table.count));
            for (std::size_t i = 0; i < table.count; ++i) {
                QCOMPARE(shown[int(i)]->objectName(), QString(table.buttons[i].name));
                QCOMPARE(shown[int(i)]->text(), QString(table.buttons[i].text));
            }
            // The table's focus is an index into that left-to-right order. Pressing Return on the
            // focused widget must end the box with that button's result.
            QCOMPARE(box.focusWidget(), shown[int(table.focus)]);
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
            QCOMPARE(box.Result(), int(table.buttons[table.focus].result));
            // A fresh box is used, since the first one already holds the result from Return.
            TMessageBox escaped(nullptr, "Text", "Caption", kind);
            escaped.show();
            QTest::keyClick(&escaped, Qt::Key_Escape);
            QCOMPARE(escaped.Result(), int(MessageBoxEscapeResult(kind)));
        }
    }

    // At the title, exactly the listed entries are enabled. Every other named action must be
    // disabled, while actions with no object name are not checked.
    void titleMenuStatesAndCaptions()
    {
        TMainWindow window(SeededRandom());
        QCOMPARE(window.windowTitle(), QString("Vestmoor: The Graven Covenants"));
        QCOMPARE(window.Screen()->size(), QSize(640, 400));
        const QStringList enabled{"GenratePC1", "StartGame1", "LoadGame1", "Exit1",
                                  "Settings1", "Messagebuffer1", "Screenshot1", "ZoomIn1",
                                  "ZoomOut1", "ActualSize1", "FullScreen1"};
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->objectName().isEmpty())
                continue;
            QCOMPARE(action->isEnabled(), enabled.contains(action->objectName()));
        }
        // Menu captions carry the & mnemonic and, after a tab, the shortcut text.
        QCOMPARE(window.findChild<QAction*>("GenratePC1")->text(),
                 QString("&Create Player Character\tAlt+C"));
        QCOMPARE(window.findChild<QAction*>("Screenshot1")->text(), QString("Screensho&t\tF12"));
    }

    // The check mark follows the window's visibility both ways: through the menu entry and through
    // the window's own close box.
    void messageBufferCheckMarkFollowsTheWindow()
    {
        TMainWindow window(SeededRandom());
        window.CreateMessageBuffer();
        window.show();
        QAction* entry = window.findChild<QAction*>("Messagebuffer1");
        QVERIFY(!entry->isChecked());
        entry->trigger();
        QVERIFY(entry->isChecked());
        QVERIFY(window.MessageBuffer()->isVisible());
        window.MessageBuffer()->close();  // its own close box
        QVERIFY(!entry->isChecked());
        QVERIFY(!window.MessageBuffer()->isVisible());
        entry->trigger();
        QVERIFY(entry->isChecked());
        QVERIFY(window.MessageBuffer()->isVisible());
        QCOMPARE(window.MessageBuffer()->width(), 420);
    }

    void messageBufferListsTheHistory()
    {
        TMainWindow window(SeededRandom());
        window.CreateMessageBuffer();
        TGame& game = window.Game();
        // StartGame1 puts the game in play before any message is added.
        RunCommand(game, TMenuEntry::StartGame1);
        for (int i = 0; i < 3; ++i)
            AddMessage(game, QString("line %1 ").arg(i).toStdString() + std::string(70, 'x'));
        QCOMPARE(window.MessageBuffer()->Lines().size(), 2);
        QVERIFY(window.MessageBuffer()->Lines()[0].startsWith("line 0"));
    }

    // Alt+R with a game in play opens the "Restart Game" question. Button3 is the "No" button of
    // the yes/no box, per the result table above, so the game must stay in play with Restart still
    // enabled.
    void restartAnsweredNoKeepsTheGame()
    {
        TMainWindow window(SeededRandom());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        RunCommand(window.Game(), TMenuEntry::StartGame1);
        // This is scheduled before the key click, because the click blocks until the question is
        // answered.
        WhenDialogOpens([](QDialog* box) {
            QCOMPARE(box->windowTitle(), QString("Restart Game"));
            box->findChild<QPushButton*>("Button3")->click();
        });
        QTest::keyClick(window.Screen(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(int(window.Game().mode), int(gmPlaying));
        QVERIFY(window.findChild<QAction*>("Restart1")->isEnabled());
    }

    // Space sent to the screen widget at the title starts play. The menu then switches from title
    // entries to play entries.
    void spaceAtTheTitleStartsAGameAndDisablesStartGame()
    {
        TMainWindow window(SeededRandom());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(window.Screen(), Qt::Key_Space);
        QCOMPARE(int(window.Game().mode), int(gmPlaying));
        QVERIFY(!window.findChild<QAction*>("StartGame1")->isEnabled());
        QVERIFY(window.findChild<QAction*>("Look1")->isEnabled());
    }

    // A place kept from a screen that is gone: the window comes up centred; a place on a
    // screen that exists is taken.
    void aRememberedPlaceOffEveryScreenIsCentred()
    {
        // The expected positions are taken from the primary screen's available area, whatever size
        // the offscreen screen reports.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        {
            // Each QSettings sits in its own scope so that it is gone before a window reads the
            // values. The organisation and application names must be the ones the main window
            // uses.
            QSettings settings("Tallowen", "Vodevudev");
            settings.setValue("WindowLeft", "-5000");
            settings.setValue("WindowTop", "-5000");
        }
        {
            // A point of -5000,-5000 lies on no screen, so the window puts the centre of a
            // rectangle of its size hint on the area's centre. This window is also scoped, so it
            // is gone before the next settings are written.
            TMainWindow window(SeededRandom());
            QCOMPARE(window.pos(), area.center() - QRect(QPoint(), window.sizeHint()).center());
        }
        {
            QSettings settings("Tallowen", "Vodevudev");
            settings.setValue("WindowLeft", QString::number(area.x() + 10));
            settings.setValue("WindowTop", QString::number(area.y() + 20));
        }
        // A point 10,20 inside the area is on a screen and is taken exactly.
        TMainWindow window(SeededRandom());
        QCOMPARE(window.pos(), area.topLeft() + QPoint(10, 20));
    }

    // Last: it leaves the window at 1x again, as the settings of the tests before expect.
    void zoomStepsTheScreenAndTheDialogsGrowWithIt()
    {
        TMainWindow window(SeededRandom());
        QCOMPARE(window.Screen()->size(), QSize(640, 400));
        // Zoom In doubles the 640x400 screen to 1280x800. The picture behind it and the dialog
        // scale follow, and the menu caption shows Ctrl++.
        window.Action(TMenuEntry::ZoomIn1)->trigger();
        QCOMPARE(window.Screen()->size(), QSize(1280, 800));
        QCOMPARE(window.Screen()->Image().size(), QSize(1280, 800));
        QCOMPARE(window.DialogScale(), 2.0);
        QCOMPARE(window.findChild<QAction*>("ZoomIn1")->text(), QString("Zoom &In\tCtrl++"));

        // A dialog keeps its layout at twice the size: its places, sizes and font together.
        TMessageBox box(&window, "A question?", "Caption", 1);
        // The box's size, a button's geometry and the font size are measured at 1x before scaling.
        const QSize size = box.size();
        auto* yes = box.findChild<QPushButton*>("Button2");
        const QRect place = yes->geometry();
        const qreal points = box.font().pointSizeF();
        // ScaleWindow multiplies the window size, each child's place and size, and the font by the
        // factor.
        ScaleWindow(box, window.DialogScale());
        QCOMPARE(box.size(), size * 2);
        QCOMPARE(yes->geometry(), QRect(place.topLeft() * 2, place.size() * 2));
        QCOMPARE(box.font().pointSizeF(), points * 2);
        // Scaling back to 1.0 restores the measured values, so the factor applies to the 1x layout
        // rather than to the current size.
        ScaleWindow(box, 1.0);
        QCOMPARE(yes->geometry(), place);
        QCOMPARE(box.font().pointSizeF(), points);

        // Actual Size restores 640x400, leaving the window at 1x.
        window.Action(TMenuEntry::ActualSize1)->trigger();
        QCOMPARE(window.Screen()->size(), QSize(640, 400));
    }
};

// QTEST_MAIN builds the QApplication that the widgets need, then runs the slots in order.
QTEST_MAIN(ShellWindowsTest)
#include "shell_windows_test.moc"
