// The Generate window, offscreen: its controls, its rolls, and how OK and Cancel end it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "creatures/character_creation.h"
#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "ui/main_window.h"
#include "ui/windows/generate_window.h"

namespace {

// Runs `act` on the Generate window once it is open.
void WhenGenerateWindowOpens(std::function<void(TGenerateWindow*)> act)
{
    // A zero-delay timer fires only when an event loop next runs, so callers set it up before the
    // action that opens the window. The lambda then looks for a visible Generate window among the
    // top-level widgets.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TGenerateWindow*>(w); window && window->isVisible()) {
                act(window);
                return;
            }
        // QFAIL records the failure and returns from this lambda when no visible Generate window
        // is found.
        QFAIL("the Generate window did not open");
    });
}

QString Shown(const std::string& text)
{
    // The game's text ends lines with CRLF, while the labels are compared with LF line ends.
    return QString::fromStdString(text).replace("\r\n", "\n");
}

template <typename T> T* Child(QWidget* window, const char* name)
{
    // Logs the name of a control that is not found, so a failure points at that control.
    T* child = window->findChild<T*>(name);
    if (!child)
        qWarning("no control %s", name);
    return child;
}

} // namespace

class GenerateWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    // One temporary directory serves as the config home and the other as the working directory, so
    // nothing the run writes lands outside them.
    QTemporaryDir m_work;

private Q_SLOTS:
    void initTestCase()
    {
        // Set once for the whole test case, before any window or game is created.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QDir::setCurrent(m_work.path()); // starting a game looks for a saved game here
    }

    // Each row names a control by its object name and gives its geometry in pixels and its
    // caption. Captions are compared only for group boxes and buttons, so the empty ones are never
    // read.
    void controlsStandWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("player group")
            << "GroupBox1" << QRect(8, 8, 265, 321) << " Player character ";
        QTest::newRow("name") << "Edit1" << QRect(48, 24, 97, 21) << "";
        QTest::newRow("race") << "ComboBox1" << QRect(48, 48, 97, 21) << "";
        QTest::newRow("class") << "ComboBox2" << QRect(48, 72, 97, 21) << "";
        QTest::newRow("sex") << "ComboBox3" << QRect(48, 96, 97, 21) << "";
        QTest::newRow("attributes") << "GroupBox2" << QRect(152, 16, 105, 105) << " Attributes ";
        QTest::newRow("skills") << "GroupBox3" << QRect(8, 128, 249, 89) << " Skills ";
        QTest::newRow("items") << "GroupBox4" << QRect(8, 224, 249, 81) << " Items in backpack";
        QTest::newRow("ok") << "Button1" << QRect(24, 344, 75, 25) << "OK";
        QTest::newRow("reroll") << "Button2" << QRect(104, 344, 75, 25) << "Reroll";
        QTest::newRow("cancel") << "Button3" << QRect(184, 344, 75, 25) << "Cancel";
    }

    void controlsStandWhereTheyBelong()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        TScriptedFrontend frontend;
        TGame game(frontend, SeededRandom(1));
        TGenerateModel model(game.world.pc, game.RandomSource());
        TGenerateWindow window(model);
        QCOMPARE(window.windowTitle(), QString("Generate"));
        // The window title and its fixed size are checked again on every row.
        QCOMPARE(window.size(), QSize(283, 379));
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        // Line edits and combo boxes have no caption to compare.
        if (auto* group = qobject_cast<QGroupBox*>(control))
            QCOMPARE(group->title(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), caption);
    }

    // The list order must follow the enum values, because the next test sets indices such as
    // rcTroll and expects the character fields to equal them.
    void listsHoldTheValuesInOrder()
    {
        TScriptedFrontend frontend;
        TGame game(frontend, SeededRandom(1));
        TGenerateModel model(game.world.pc, game.RandomSource());
        TGenerateWindow window(model);
        auto entries = [&](const char* name) {
            QStringList list;
            auto* box = Child<QComboBox>(&window, name);
            for (int i = 0; i < box->count(); ++i)
                list << box->itemText(i);
            return list;
        };
        QCOMPARE(entries("ComboBox1"), QStringList({"Human", "Elf", "Orc", "Troll"}));
        QCOMPARE(entries("ComboBox2"),
                 QStringList({"Fighter", "Mage", "Mindcrafter", "Barbarian"}));
        QCOMPARE(entries("ComboBox3"), QStringList({"Male", "Female"}));
        // The 20-character limit is what cuts the name typed in the OK test.
        QCOMPARE(Child<QLineEdit>(&window, "Edit1")->maxLength(), 20);
        QVERIFY(Child<QPushButton>(&window, "Button1")->isDefault());
    }

    void rollsWhenShownOnEveryListChangeAndOnReroll()
    {
        TScriptedFrontend frontend;
        // The counting random only counts draws, so the test can tell when a roll happened without
        // knowing the values. The game owns it, and `random` only observes it.
        auto* random = new TCountingRandom(77);
        TGame game(frontend, std::unique_ptr<TRandom>(random));
        game.ResetToTitle();
        TGenerateModel model(game.world.pc, game.RandomSource());
        TGenerateWindow window(model);
        auto* name = Child<QLineEdit>(&window, "Edit1");
        auto* attributes = Child<QLabel>(&window, "Label5");
        QCOMPARE(random->draws, 0); // creating the window rolls nothing

        // Showing the window rolls once and fills the name, attribute and kit controls from the
        // rolled character.
        window.show();
        QVERIFY(random->draws > 0);
        QCOMPARE(name->text(), QString::fromStdString(game.world.pc.Name()));
        QCOMPARE(attributes->text(), Shown(game.world.pc.AttributeText()));
        QCOMPARE(Child<QLabel>(&window, "Label9")->text(), Shown(KitText(game.world.pc)));

        // A changed list rolls again and replaces the name the player typed.
        name->setText("Typed");
        int before = random->draws;
        // Changing the current index emits the combo's change signal, which rolls again and
        // overwrites the typed name.
        Child<QComboBox>(&window, "ComboBox1")->setCurrentIndex(rcTroll);
        QVERIFY(random->draws > before);
        QCOMPARE(game.world.pc.race, std::uint8_t(rcTroll));
        QCOMPARE(name->text(), QString::fromStdString(game.world.pc.Name()));
        Child<QComboBox>(&window, "ComboBox2")->setCurrentIndex(clMindcrafter);
        Child<QComboBox>(&window, "ComboBox3")->setCurrentIndex(sxFemale);
        QCOMPARE(game.world.pc.pcClass, std::uint8_t(clMindcrafter));
        QCOMPARE(game.world.pc.sex, std::uint8_t(sxFemale));

        before = random->draws;
        // Reroll keeps the race, class and sex chosen in the lists, draws again and refreshes
        // every label.
        QTest::mouseClick(Child<QPushButton>(&window, "Button2"), Qt::LeftButton);
        QVERIFY(random->draws > before);
        QCOMPARE(game.world.pc.race, std::uint8_t(rcTroll));
        QCOMPARE(attributes->text(), Shown(game.world.pc.AttributeText()));
        QCOMPARE(Child<QLabel>(&window, "Label6")->text(), Shown(game.world.pc.PointsText()));
        QCOMPARE(Child<QLabel>(&window, "Label7")->text(),
                 QString("Armor Class: %1").arg(game.world.pc.ArmourClass()));
        QCOMPARE(Child<QLabel>(&window, "Label8")->text(), Shown(game.world.pc.SkillText()));
        QCOMPARE(window.isVisible(), true); // Reroll does not close the window
    }

    // The timer picks Orc, types a 25-character name and presses OK. The game must then be
    // playing, with the name cut to its first 20 characters, saving enabled, starting disabled and
    // '@' drawn on the start cell.
    void okStartsTheGameWithTheTypedName()
    {
        TMainWindow main(std::make_unique<TSeededRandom>(31));
        WhenGenerateWindowOpens([](TGenerateWindow* window) {
            Child<QComboBox>(window, "ComboBox1")->setCurrentIndex(rcOrc);
            auto* name = Child<QLineEdit>(window, "Edit1");
            name->clear();
            QTest::keyClicks(name, "Gandalf the Grey and Wise");
            QTest::mouseClick(Child<QPushButton>(window, "Button1"), Qt::LeftButton);
        });
        main.Action(TMenuEntry::GenratePC1)->trigger();
        TGame& game = main.Game();
        QCOMPARE(game.mode, gmPlaying);
        QCOMPARE(game.world.pc.race, std::uint8_t(rcOrc));
        // "Gandalf the Grey and" is the first 20 of the 25 typed characters.
        QCOMPARE(QString::fromStdString(game.world.pc.Name()), QString("Gandalf the Grey and"));
        QVERIFY(main.Action(TMenuEntry::SaveGame1)->isEnabled());
        QVERIFY(!main.Action(TMenuEntry::StartGame1)->isEnabled());
        QCOMPARE(game.screen.At(78, 21).ch, '@');
    }

    // Both ways of cancelling, the button and Escape, must leave the title state as it was.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelChangesNothing()
    {
        QFETCH(bool, escape);
        TMainWindow main(std::make_unique<TSeededRandom>(32));
        TGame& game = main.Game();
        // Row 13 of the title screen is recorded before the window opens and compared after it
        // closes, so cancelling must not redraw it differently.
        const std::string title = game.screen.RowText(13);
        WhenGenerateWindowOpens([escape](TGenerateWindow* window) {
            if (escape)
                QTest::keyClick(window, Qt::Key_Escape);
            else
                QTest::mouseClick(Child<QPushButton>(window, "Button3"), Qt::LeftButton);
        });
        main.Action(TMenuEntry::GenratePC1)->trigger();
        // The game stays on the title, Start and Generate stay enabled, and Save stays disabled.
        QCOMPARE(game.mode, gmTitle);
        QVERIFY(main.Action(TMenuEntry::StartGame1)->isEnabled());
        QVERIFY(main.Action(TMenuEntry::GenratePC1)->isEnabled());
        QVERIFY(!main.Action(TMenuEntry::SaveGame1)->isEnabled());
        QCOMPARE(game.screen.RowText(13), title);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with its data rows. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(GenerateWindowTest)
#include "generate_window_test.moc"
