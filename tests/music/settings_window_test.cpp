// The Settings window, offscreen: what it shows when opened, the keypad labels of both key
// layouts, and what OK, Cancel and Escape do to gamma, volume, screenshot format and keys.
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "game/commands.h"
#include "game/game.h"
#include "game/windows/options.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "ui/windows/settings_window.h"

namespace {

// Collects the texts of the labels named Label7 to Label15 in that order, so the list reads the
// keypad's three rows from the top. Any absent label becomes "missing", so the comparison shows it
// instead of dereferencing null.
QStringList KeypadTexts(const QDialog& window)
{
    QStringList texts;
    for (int i = 7; i <= 15; ++i) {
        auto* label = window.findChild<QLabel*>(QString("Label%1").arg(i));
        texts << (label ? label->text() : QString("missing"));
    }
    return texts;
}

// Returns the index-th radio button inside the group box RadioGroup1, in the order findChildren
// lists them, or null when the group holds fewer buttons. The group is used without a check, so
// RadioGroup1 must exist.
QRadioButton* FormatButton(const QDialog& window, int index)
{
    auto* group = window.findChild<QGroupBox*>("RadioGroup1");
    QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    return index < items.size() ? items[index] : nullptr;
}

} // namespace

// Qt Test calls init before every test function, so each one starts from a new game holding the
// values set there.
class SettingsWindowTest : public QObject {
    Q_OBJECT

    TScriptedFrontend m_frontend;
    // Rebuilt in init for every test, because OK writes the window's values into this game and
    // they would otherwise carry into the next test.
    std::unique_ptr<TGame> m_game;

private Q_SLOTS:
    void init()
    {
        m_game = std::make_unique<TGame>(m_frontend, SeededRandom());
        // The known starting values the tests compare against: gamma 40, volume 100, music on,
        // screenshot format 1 and the standard keypad layout.
        m_game->gamma = 40;
        m_game->volume = 100;
        m_game->musicOn = 1;
        m_game->screenshotFormat = 1;
        m_game->notebookKeys = 0;
        // The engine starts at the game's volume, so the closing test can see Cancel put a moved
        // volume back to 100.
        m_game->musicEngine.SetVolume(100);
    }

    void opensWithTheGamesValues()
    {
        TOptionsModel model(*m_game);
        TSettingsWindow window(model);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Settings"));
        // The gamma bar runs the other way from gamma. Its position is 128 minus gamma, so gamma
        // 40 shows as 88, and moving the bar to 0 gives gamma 128.
        QCOMPARE(window.findChild<QSlider*>("TrackBar1")->value(), 128 - 40);
        QCOMPARE(window.findChild<QSlider*>("TrackBar2")->value(), 100);
        auto* songs = window.findChild<QComboBox*>("ComboBox1");
        QCOMPARE(songs->count(), 13);
        QCOMPARE(songs->currentIndex(), 0);
        QCOMPARE(songs->itemText(0), QString("New Hero"));
        QCOMPARE(songs->itemText(12), QString("xpeH kTo goroHuT (*)"));
        // Format 1 checks the button at index 1. The closing test checks index 2 and expects
        // format 2.
        QVERIFY(FormatButton(window, 1)->isChecked());
        // notebookKeys 0 selects RadioButton1, the standard layout.
        QVERIFY(window.findChild<QRadioButton*>("RadioButton1")->isChecked());
        QCOMPARE(window.findChild<QPushButton*>("Button3")->text(), QString("MusicTest"));
    }

    void openingRecordsNoVolumeMove()
    {
        // The window sets its bars as it opens; in a recorded game that moves nothing.
        m_game->ResetToTitle();
        m_game->menu.SetTitleState();
        // The sink throws the recorded bytes away. This test reads only the size of the log.
        m_game->recording.Enable([](std::vector<std::uint8_t>&&, std::uint64_t) {});
        // Space on the title screen begins a game. The next check makes sure recording is under
        // way before the window opens.
        HandleKey(*m_game, vk::Space, kmNone, ' ');
        QVERIFY(m_game->recording.Recording());
        // Any volume move recorded while the window sets its bars would make the log longer than
        // this.
        const std::size_t before = m_game->recording.Log()->Bytes().size();
        TOptionsModel model(*m_game);
        TSettingsWindow window(model);
        window.show();
        QCOMPARE(window.findChild<QSlider*>("TrackBar2")->value(), 100);
        QCOMPARE(m_game->recording.Log()->Bytes().size(), before);
    }

    void keypadLabelsFollowTheLayout()
    {
        const QStringList standard = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};
        const QStringList interfaceII = {"1", "9", "2", "6", "5", "7", "3", "8", "4"};
        TOptionsModel model(*m_game);
        TSettingsWindow window(model);
        window.show();
        QCOMPARE(KeypadTexts(window), standard);
        // A click relabels the keypad at once, before OK or Cancel.
        QTest::mouseClick(window.findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
        QCOMPARE(KeypadTexts(window), interfaceII);
        QTest::mouseClick(window.findChild<QRadioButton*>("RadioButton1"), Qt::LeftButton);
        QCOMPARE(KeypadTexts(window), standard);

        // A second window built while notebookKeys is 1 starts in the Interface II layout. It is
        // never shown, so the labels are set when the window is built.
        m_game->notebookKeys = 1;
        TOptionsModel againModel(*m_game);
        TSettingsWindow again(againModel);
        QVERIFY(again.findChild<QRadioButton*>("RadioButton2")->isChecked());
        QCOMPARE(KeypadTexts(again), interfaceII);
    }

    // Each row closes the window one way. Only OK applies the values; Cancel and Escape both
    // reject.
    void closing_data()
    {
        QTest::addColumn<QString>("how");  // a button's object name, or "Escape"
        QTest::addColumn<bool>("applied");
        QTest::newRow("OK") << "Button1" << true;
        QTest::newRow("Cancel") << "Button2" << false;
        QTest::newRow("Escape") << "Escape" << false;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        TOptionsModel model(*m_game);
        TSettingsWindow window(model);
        window.show();
        // Bar position 0 gives gamma 128 minus 0, which is 128.
        window.findChild<QSlider*>("TrackBar1")->setValue(0);  // the top end: brightest
        window.findChild<QSlider*>("TrackBar2")->setValue(200);
        // The volume reaches the engine before the window closes, so a rejecting close has to put
        // the engine back to 100 as well as leave the game's volume alone.
        QCOMPARE(int(m_game->musicEngine.Volume()), 200);  // heard at once
        FormatButton(window, 2)->setChecked(true);         // JPEG
        QTest::mouseClick(window.findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);

        if (how == "Escape")
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(window.findChild<QPushButton*>(how), Qt::LeftButton);

        // Every one of the three ways closes the window.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), applied ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(int(m_game->gamma), applied ? 128 : 40);
        QCOMPARE(int(m_game->volume), applied ? 200 : 100);
        // Moved to 200 while the window was open, the engine ends at 100 after Cancel or Escape.
        QCOMPARE(int(m_game->musicEngine.Volume()), applied ? 200 : 100);
        QCOMPARE(m_game->screenshotFormat, applied ? 2 : 1);
        QCOMPARE(m_game->notebookKeys, applied ? 1 : 0);
    }

    // Music was on from init. OK with the volume bar at 0 switches it off as well as storing
    // volume 0.
    void okWithTheVolumeAtZeroTurnsTheMusicOff()
    {
        TOptionsModel model(*m_game);
        TSettingsWindow window(model);
        window.show();
        window.findChild<QSlider*>("TrackBar2")->setValue(0);
        QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(int(m_game->musicOn), 0);
        QCOMPARE(int(m_game->volume), 0);
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
