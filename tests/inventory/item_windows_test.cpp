// The Inventory, Pick Up Items and Give Item windows, offscreen: their controls, captions and
// enabled states, the equipped colour, and what Use, Drop, OK, Cancel and Escape do.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "creatures/inventory.h"
#include "game/windows/inventory_model.h"
#include "game/windows/pick_up_model.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "talk/gift.h"
#include "ui/windows/give_window.h"
#include "ui/windows/inventory_window.h"
#include "ui/windows/pickup_window.h"
#include "world/level_piles.h"

namespace {

// One object serves as the message, map and music sink in Play(); it discards everything.
struct TQuietSinks : TMessageSink, TNoMapDrawing, TMusicSink {
    void AddMessage(const std::string&) override {}
    void PlayMusic(std::string_view, bool) override {}
    void PlayLevelMusic() override {}
};

TItem Dagger() { return MakeItem("", isWeapon, moIron, 1, 1, 0, 1, 4, 0, 0); }
TItem Helmet() { return MakeItem("", isArmor, moIron, atHelmet, 0, 0, 0, 0, 0, 2); }
TItem Healing(int drinks)
{
    return MakeItem("", isPotion, moNone, ptHealing, 0, 0, 0, 0, static_cast<std::uint8_t>(drinks), 0);
}

// Returns an empty rectangle for a missing child, so the comparison fails instead of crashing.
QRect Geometry(QWidget* w) { return w ? w->geometry() : QRect(); }

} // namespace

// Each private slot is a QtTest case; init runs before each one on the same world.
class ItemWindowsTest : public QObject {
    Q_OBJECT

    TWorld m_world;
    TScriptedFrontend m_frontend;
    TScriptedRandom m_random;
    TQuietSinks m_sinks;

    TPlay Play() { return TPlay{m_world, m_random, m_sinks, m_sinks, m_sinks, m_frontend}; }

private Q_SLOTS:
    // Each test starts from a reset world: the dagger, helmet and a two-drink healing potion fill
    // slots 0 to 2, and at HP 50 of 100 there is room to heal. The scripted answers and boxes left
    // by the previous test are cleared.
    void init()
    {
        m_world.Reset();
        m_world.pc.SetName("Borin");
        m_world.pc.SetPosition(40, 10);
        m_world.pc.SetQuality(qlMaxHitPoints, 100);
        m_world.pc.SetQuality(qlHitPoints, 50);
        m_world.CurrentLevel().Tile(40, 10).Glyph = '.';
        m_world.CurrentLevel().Tile(40, 10).Colour = 8;
        m_world.pc.backpack[0] = Dagger();
        m_world.pc.backpack[1] = Helmet();
        m_world.pc.backpack[2] = Healing(2);
        m_frontend.answers.clear();
        m_frontend.boxes.clear();
    }

    void inventoryControls()
    {
        // A worn item's box is shown disabled and tinted, as checked below.
        UseItem(m_world.pc, 1);  // the helmet is worn
        TInventoryModel model(Play());
        TInventoryWindow window(model);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Inventory"));
        QCOMPARE(window.size(), QSize(602, 429));
        QCOMPARE(Geometry(window.findChild<QGroupBox*>("GroupBox1")), QRect(8, 6, 289, 419));
        QCOMPARE(window.findChild<QGroupBox*>("GroupBox1")->title(), QString(" Backpack "));
        QCOMPARE(Geometry(window.findChild<QComboBox*>("ComboBox1")), QRect(8, 18, 193, 21));
        QCOMPARE(Geometry(window.findChild<QPushButton*>("Button1")), QRect(208, 18, 73, 22));
        QCOMPARE(window.findChild<QPushButton*>("Button1")->text(), QString("Use"));
        QCOMPARE(window.findChild<QPushButton*>("Button2")->text(), QString("Drop"));
        QCOMPARE(Geometry(window.findChild<QPushButton*>("Button2")), QRect(208, 392, 73, 22));
        QCOMPARE(window.findChild<QPushButton*>("Button3")->text(), QString("Close (Esc)"));
        QCOMPARE(Geometry(window.findChild<QPushButton*>("Button3")), QRect(520, 400, 73, 22));
        QCOMPARE(Geometry(window.findChild<QGroupBox*>("GroupBox2")), QRect(304, 6, 289, 77));
        QCOMPARE(Geometry(window.findChild<QGroupBox*>("GroupBox3")), QRect(304, 90, 289, 273));
        QCOMPARE(window.findChild<QGroupBox*>("GroupBox3")->title(), QString(" Player Character Info "));
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("Items:"));
        QCOMPARE(window.findChild<QLabel*>("Label2")->text(), QString("Drop:"));
        QCOMPARE(window.findChild<QLabel*>("Label2")->pos(), QPoint(248, 48));

        auto* selector = window.findChild<QComboBox*>("ComboBox1");
        // The combo has one entry per backpack slot, empty ones included; index 3 is the first
        // empty slot and reads "nothing".
        QCOMPARE(selector->count(), 20);
        QCOMPARE(selector->currentIndex(), 0);
        QCOMPARE(selector->itemText(0), QString("iron dagger (+1,1d4+0)"));
        QCOMPARE(selector->itemText(3), QString("nothing"));

        // The boxes sit 16 pixels apart from y 64, so CheckBox20 is at y 368. The first ten are
        // laid out right to left and the rest left to right.
        for (int i = 0; i < 20; ++i) {
            auto* box = window.findChild<QCheckBox*>(QString("CheckBox%1").arg(i + 1));
            QVERIFY(box);
            QCOMPARE(box->geometry(), QRect(8, 64 + 16 * i, 273, 17));
            QCOMPARE(box->layoutDirection(), i < 10 ? Qt::RightToLeft : Qt::LeftToRight);
        }
        auto* dagger = window.findChild<QCheckBox*>("CheckBox1");
        auto* helmet = window.findChild<QCheckBox*>("CheckBox2");
        auto* empty = window.findChild<QCheckBox*>("CheckBox4");
        QVERIFY(dagger->isEnabled());
        QVERIFY(!helmet->isEnabled());  // worn
        // The equipped colour is the background (0, 200, 200); unequipped boxes have a different
        // one.
        QCOMPARE(helmet->palette().color(QPalette::Window), QColor(0, 200, 200));
        QVERIFY(dagger->palette().color(QPalette::Window) != QColor(0, 200, 200));
        QCOMPARE(empty->text(), QString("nothing"));
        QVERIFY(!empty->isEnabled());

        QCOMPARE(window.findChild<QLabel*>("Label3")->text(), QString("Head: iron helmet (AC2)"));
        QCOMPARE(window.findChild<QLabel*>("Label4")->text(), QString("Hand: nothing"));
        QCOMPARE(window.findChild<QLabel*>("Label7")->text(), QString("Borin"));
        QCOMPARE(window.findChild<QLabel*>("Label15")->text(), QString("HP: 50/100"));
        QVERIFY(window.findChild<QLabel*>("Label17")->font().underline());
        QVERIFY(window.findChild<QLabel*>("Label18")->text().startsWith("Hit: "));
    }

    // A named potion's words begin with a blank; every item window shows them as they are.
    void inventoryShowsItemWordsUntrimmed()
    {
        const TItem named = MakeItem("Ale", isPotion, moNone, ptHealing, 0, 0, 0, 0, 3, 0);
        const QString words = QString::fromLatin1(ItemText(named).c_str());
        // The test depends on this leading blank, so it asserts it first.
        QVERIFY(words.startsWith(' '));
        m_world.pc.backpack[4] = named;
        TInventoryModel model(Play());
        TInventoryWindow window(model);
        window.show();
        // Backpack slot 4 is CheckBox5 and combo index 4; both keep the blank.
        QCOMPARE(window.findChild<QCheckBox*>("CheckBox5")->text(), words);
        QCOMPARE(window.findChild<QComboBox*>("ComboBox1")->itemText(4), words);
    }

    void inventoryUse()
    {
        TInventoryModel model(Play());
        TInventoryWindow window(model);
        window.show();
        auto* selector = window.findChild<QComboBox*>("ComboBox1");
        auto* use = window.findChild<QPushButton*>("Button1");
        auto* potionBox = window.findChild<QCheckBox*>("CheckBox3");
        // The attack label is captured unarmed, to show later that wielding changes it.
        const QString unarmed = window.findChild<QLabel*>("Label18")->text();

        // The potion is ticked first, to show that Use clears ticks it did not use.
        potionBox->setChecked(true);
        selector->setCurrentIndex(0);
        QTest::mouseClick(use, Qt::LeftButton);
        QVERIFY(!potionBox->isChecked());  // Use unticks every box
        QCOMPARE(window.findChild<QLabel*>("Label4")->text(), QString("Hand: iron dagger (+1,1d4+0)"));
        QVERIFY(window.findChild<QLabel*>("Label18")->text() != unarmed);
        // The wielded dagger's box becomes disabled, and the selection stays on index 0.
        QVERIFY(!window.findChild<QCheckBox*>("CheckBox1")->isEnabled());
        QCOMPARE(selector->currentIndex(), 0);

        selector->setCurrentIndex(2);
        QTest::mouseClick(use, Qt::LeftButton);
        // Two uses drink the potion's two drinks: 50 plus 20 is 70, then the last drink adds 30
        // and reaches 100. The emptied slot reads "nothing" in both controls, and the selection
        // stays on index 2.
        QTest::mouseClick(use, Qt::LeftButton);
        QCOMPARE(m_world.pc.HitPoints(), 100);
        QCOMPARE(potionBox->text(), QString("nothing"));
        QCOMPARE(selector->itemText(2), QString("nothing"));
        QCOMPARE(selector->currentIndex(), 2);
    }

    void inventoryDropKeepsTicksAndEscapeCloses()
    {
        TInventoryModel model(Play());
        TInventoryWindow window(model);
        window.show();
        auto* potionBox = window.findChild<QCheckBox*>("CheckBox3");
        potionBox->setChecked(true);
        // Drop puts the ticked potion in the first pile slot of the character's cell (40, 10).
        QTest::mouseClick(window.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QCOMPARE(m_world.pc.backpack[2].present, std::uint8_t(0));
        QCOMPARE(PileSlot(m_world.CurrentLevel(), 40, 10, 0), Healing(2));
        QVERIFY(potionBox->isChecked());  // not refreshed until the next Use
        QCOMPARE(potionBox->text(), QString("healing potion (drinks 2)"));

        // Escape closes the inventory window.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Both rows tick the same item; one confirms with OK and the other with Escape.
    void pickUpControlsAndOk_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("OK") << false;
        QTest::newRow("Escape") << true;
    }
    void pickUpControlsAndOk()
    {
        QFETCH(bool, escape);
        TLevel& level = m_world.CurrentLevel();
        // The unpaid potion is added first, so it fills CheckBox1 and its caption carries the
        // unpaid price.
        TItem goods = Healing(3);
        goods.unpaid = 1;
        AddItemAt(level, 40, 10, goods);
        AddItemAt(level, 40, 10, Dagger());
        // With the backpack emptied, the taken dagger must land in slot 0.
        for (TItem& item : m_world.pc.backpack)
            item.present = 0;
        TPickUpModel model(Play());
        TPickUpWindow window(model);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Pick Up Items"));
        QCOMPARE(window.size(), QSize(354, 237));
        QCOMPARE(window.findChild<QGroupBox*>("GroupBox1")->title(), QString(" Items "));
        QCOMPARE(Geometry(window.findChild<QGroupBox*>("GroupBox1")), QRect(8, 8, 337, 185));
        auto* ok = window.findChild<QPushButton*>("Button1");
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(ok->geometry(), QRect(272, 204, 75, 25));
        QVERIFY(ok->isDefault());
        // Ten boxes sit 16 pixels apart from y 16, all unticked; only the first two, one per item
        // in the pile, are enabled.
        for (int i = 0; i < 10; ++i) {
            auto* box = window.findChild<QCheckBox*>(QString("CheckBox%1").arg(i + 1));
            QCOMPARE(box->geometry(), QRect(8, 16 + 16 * i, 321, 17));
            QVERIFY(!box->isChecked());
            QCOMPARE(box->isEnabled(), i < 2);
        }
        auto* first = window.findChild<QCheckBox*>("CheckBox1");
        auto* second = window.findChild<QCheckBox*>("CheckBox2");
        QCOMPARE(first->text(), QString("healing potion (drinks 3) (unpaid 310 gold)"));
        QCOMPARE(second->text(), QString("iron dagger (+1,1d4+0)"));
        QCOMPARE(window.findChild<QCheckBox*>("CheckBox3")->text(), QString("nothing"));

        second->setChecked(true);
        if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        // Escape closes with Accepted, exactly as OK does, and takes the ticked dagger. The
        // untaken potion stays in pile slot 0 and slot 1 is left empty.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_world.pc.backpack[0], Dagger());
        QCOMPARE(PileSlot(level, 40, 10, 0), goods);
        QCOMPARE(PileSlot(level, 40, 10, 1).present, std::uint8_t(0));
    }

    void pickUpOnABareCellLeavesNoPile()
    {
        TPickUpModel model(Play());
        TPickUpWindow window(model);
        window.show();
        QVERIFY(!window.findChild<QCheckBox*>("CheckBox1")->isEnabled());
        window.close();  // the close box
        // Opening the window on a bare cell and closing it creates no pile.
        QVERIFY(!HasPileAt(m_world.CurrentLevel(), 40, 10));
    }

    void giveControlsAndButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("given");
        QTest::newRow("OK") << "Button1" << true;
        QTest::newRow("Cancel") << "Button2" << false;
    }
    void giveControlsAndButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, given);
        // The wielded dagger is left out, so the list holds the helmet (slot 1) and the potion
        // (slot 2).
        UseItem(m_world.pc, 0);  // the wielded dagger is not offered
        TMonster farmer;
        farmer.alive = 1;
        farmer.kind = mkFarmer;
        farmer.attitude = atAfraid;
        // The only monster is an afraid farmer in slot 0. An afraid creature draws no random value
        // and answers in one box, so an OK answer is queued only when the gift is made.
        m_world.CurrentLevel().Monsters = {farmer};
        TNoChat chat;
        TGiveModel model(Play(), chat, 0, "farmer (afraid)");
        TGiveWindow window(model);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Give Item"));
        QCOMPARE(window.size(), QSize(241, 312));
        auto* question = window.findChild<QLabel*>("Label1");
        QCOMPARE(question->text(), QString("Which item do you want to give to farmer (afraid)?"));
        QVERIFY(question->wordWrap());
        QCOMPARE(question->geometry(), QRect(16, 6, 209, 25));
        auto* items = window.findChild<QListWidget*>("ListBox1");
        // ListBox2 is hidden and holds the backpack slot of each row; row 1 reads "2".
        auto* slots = window.findChild<QListWidget*>("ListBox2");
        QCOMPARE(items->geometry(), QRect(8, 40, 225, 225));
        QVERIFY(slots->isHidden());
        QCOMPARE(items->count(), 2);
        QCOMPARE(items->item(0)->text(), QString("iron helmet (AC2)"));
        QCOMPARE(slots->item(1)->text(), QString("2"));
        QCOMPARE(items->currentRow(), 0);
        QCOMPARE(window.findChild<QPushButton*>("Button1")->geometry(), QRect(72, 280, 75, 25));
        QCOMPARE(window.findChild<QPushButton*>("Button2")->text(), QString("Cancel"));

        // Selecting row 1 picks the potion in backpack slot 2.
        items->setCurrentRow(1);
        if (given)
            m_frontend.answers.push_back(mrOk);
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(m_world.pc.backpack[2].present, std::uint8_t(given ? 0 : 1));
        QCOMPARE(m_world.CurrentLevel().Monsters[0].item.present, std::uint8_t(given ? 1 : 0));
        // OK gives the potion and shows one answer box. Cancel closes without giving anything and
        // shows no box.
        QCOMPARE(int(m_frontend.boxes.size()), given ? 1 : 0);
    }

    void giveWithNothingToGive()
    {
        for (TItem& item : m_world.pc.backpack)
            item.present = 0;
        TMonster farmer;
        farmer.alive = 1;
        m_world.CurrentLevel().Monsters = {farmer};
        TNoChat chat;
        TGiveModel model(Play(), chat, 0, "farmer (neutral)");
        TGiveWindow window(model);
        window.show();
        // With an empty backpack the list is disabled. OK still closes the window and gives
        // nothing.
        QVERIFY(!window.findChild<QListWidget*>("ListBox1")->isEnabled());
        QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(m_frontend.boxes.empty());
    }
};

// Builds the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ItemWindowsTest)
#include "item_windows_test.moc"
