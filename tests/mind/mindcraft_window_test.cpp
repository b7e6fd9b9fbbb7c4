// The Mindcraft window, offscreen: what it shows at the sense levels, the cast-time label, and a
// power button casting on the checked entries.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "game/game.h"
#include "game/windows/mindcraft.h"
#include "world/level_monsters.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "ui/windows/mindcraft_window.h"

// Qt Test calls init before each test slot, so every slot starts with a fresh game seeded with 5
// and the same three monsters.
class MindcraftWindowTest : public QObject {
    Q_OBJECT

    TScriptedFrontend m_frontend;
    std::unique_ptr<TGame> m_game;

    // Monsters are appended in call order, so the slots follow it: the two adjacent monsters are 0
    // and 1, and the far one is 2.
    void AddMonster(int x, int y)
    {
        TMonster m;
        m.alive = 1;
        m.column = static_cast<std::uint8_t>(x);
        m.row = static_cast<std::uint8_t>(y);
        m.movementMode = mmApproach;
        m.hitPoints = 10;
        // Both values are huge, so no monster moves or attacks during the turns a cast passes.
        m.actionDelay = m.actionCounter = 100000;  // it does not act during the cast's turns
        m_game->world.CurrentLevel().Monsters.push_back(m);
    }

private Q_SLOTS:
    void init()
    {
        m_game = std::make_unique<TGame>(m_frontend, SeededRandom(5));
        m_game->mode = gmPlaying;
        m_game->world.CurrentLevel().NoSpawn = 1;  // no wanderer comes while the cast takes its turn
        TPC& pc = m_game->world.pc;
        pc.pcClass = clMindcrafter;
        pc.SetQuality(qlIntelligence, 10);
        pc.SetQuality(qlWill, 8);
        pc.SetPosition(40, 12);
        AddMonster(41, 12);
        AddMonster(42, 12);
        // This monster is nine rows away, beyond the six cells a Mindcrafter with intelligence 10
        // senses. It is counted in the heading (3 monsters) but left out of the list (2 entries).
        AddMonster(40, 3);  // beyond the radius
    }

    void sensingNothingShowsOnlyTheHeadingAndCancel()
    {
        // Skill 0 gives sense level 0, so the window shows nothing but the heading.
        m_game->world.pc.SetQuality(qlMindcraft, 0);
        TMindcraftModel model(*m_game);
        TMindcraftWindow window(model);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Mindcraft"));
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("You sense nothing. Nothing at all..."));
        QVERIFY(!window.findChild<QWidget*>("GroupBox1")->isVisible());
        QVERIFY(!window.findChild<QCheckBox*>("CheckBox1")->isVisible());
        QVERIFY(!window.findChild<QPushButton*>("Button1")->isVisible());
        // With the groups hidden, Button5 moves up to y 40 and the window shrinks to 100 pixels.
        QCOMPARE(window.findChild<QPushButton*>("Button5")->y(), 40);
        QCOMPARE(window.height(), 100);
    }

    void fullPowerListsTheNearMonstersAndCasts()
    {
        // Skill 200 reaches sense level 7, which offers all four powers and adds the great-power
        // sentence to the heading.
        m_game->world.pc.SetQuality(qlMindcraft, 200);
        TMindcraftModel model(*m_game);
        TMindcraftWindow window(model);
        window.show();
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(),
                 QString("You sense presense of 3 monsters. You feel the great power of mind!"));
        auto* list = window.findChild<QListWidget*>("CheckListBox1");
        QCOMPARE(list->count(), 2);
        for (const char* name : {"Button1", "Button2", "Button3", "Button4"})
            QVERIFY(window.findChild<QPushButton*>(name)->isVisible());
        auto* label = window.findChild<QLabel*>("Label2");
        // The label stays empty while nothing is ticked.
        QCOMPARE(label->text(), QString());
        window.findChild<QCheckBox*>("CheckBox1")->click();
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        // Two ticked entries at two targets a turn take one turn. After unticking one, a single
        // target still takes one turn.
        QCOMPARE(label->text(), QString("Cast time = 1 turns"));  // will 8: two a turn
        list->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(label->text(), QString("Cast time = 1 turns"));

        // Mind Blast on the second entry only.
        QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        // Casting closes the window. One of the three monsters dies, and the unticked first entry
        // stays alive in slot 0.
        QVERIFY(!window.isVisible());
        QCOMPARE(LiveMonsterCount(m_game->world.CurrentLevel()), 2);
        QCOMPARE(int(m_game->world.CurrentLevel().Monsters[0].alive), 1);
    }

    // The power buttons are the core table's, in its order; Check All keeps its own state.
    void buttonsFromTheTableAndCheckAllState()
    {
        m_game->world.pc.SetQuality(qlMindcraft, 200);
        TMindcraftModel model(*m_game);
        TMindcraftWindow window(model);
        window.show();
        int x = -1;
        // The buttons must run left to right in the table's order, each labelled with its power's
        // name.
        for (const TPowerButton& b : MindcraftPowerButtons) {
            auto* button = window.findChild<QPushButton*>(b.name);
            QCOMPARE(button->text(), QString(PowerName(b.power)));
            QVERIFY(button->x() > x);
            x = button->x();
        }
        auto* list = window.findChild<QListWidget*>("CheckListBox1");
        auto* all = window.findChild<QCheckBox*>("CheckBox1");
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
        // Ticking every entry by hand does not tick Check All. Its own click then turns it on, and
        // no entry is cleared.
        QVERIFY(!all->isChecked());
        all->click();  // clear to ticked: every entry stays ticked
        QVERIFY(all->isChecked());
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->item(i)->checkState(), Qt::Checked);
        // The model sees every entry as ticked, so the list and the model agree.
        QCOMPARE(model.TickedEntries().size(), std::size_t(list->count()));
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MindcraftWindowTest)
#include "mindcraft_window_test.moc"
