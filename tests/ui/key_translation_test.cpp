// The window's key translation: the keypad with NumLock gives the keypad's own codes, without
// NumLock its arrows move like the arrow keys, and Home, Page Up and Clear are no directions.
#include <QKeyEvent>
#include <QtTest>

#include "game/commands.h"
#include "game/menu.h"
#include "ui/qt_key_input.h"

class TKeyTranslationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directions_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("direction");
        QTest::newRow("top-row 8") << int(Qt::Key_8) << false << "8" << vk::Digit0 + 8 << true;
        QTest::newRow("keypad 8 with NumLock") << int(Qt::Key_8) << true << "8" << vk::Numpad0 + 8 << true;
        QTest::newRow("keypad 5 with NumLock") << int(Qt::Key_5) << true << "5" << vk::Numpad0 + 5 << true;
        QTest::newRow("keypad 8 without NumLock") << int(Qt::Key_Up) << true << "" << vk::Up << true;
        QTest::newRow("keypad 4 without NumLock") << int(Qt::Key_Left) << true << "" << vk::Left << true;
        QTest::newRow("arrow Down") << int(Qt::Key_Down) << false << "" << vk::Down << true;
        QTest::newRow("keypad 7 without NumLock") << int(Qt::Key_Home) << true << "" << 0xFF << false;
        QTest::newRow("keypad 9 without NumLock") << int(Qt::Key_PageUp) << true << "" << 0xFF << false;
        QTest::newRow("keypad 5 without NumLock") << int(Qt::Key_Clear) << true << "" << 0xFF << false;
        // A lone modifier reaches the key-down handler, which empties the message rows.
        QTest::newRow("lone Shift") << int(Qt::Key_Shift) << false << "" << vk::Shift << false;
        QTest::newRow("lone Alt") << int(Qt::Key_Alt) << false << "" << vk::Alt << false;
        QTest::newRow("AltGr is ignored") << int(Qt::Key_AltGr) << false << "" << 0 << false;
        // Lock keys keep the core's codes; a dead key is a key known by its character.
        QTest::newRow("CapsLock") << int(Qt::Key_CapsLock) << false << "" << vk::CapsLock << false;
        QTest::newRow("NumLock") << int(Qt::Key_NumLock) << true << "" << vk::NumLock << false;
        QTest::newRow("dead circumflex") << int(Qt::Key_Dead_Circumflex) << false << "^" << vk::Other << false;
    }
    void directions()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(bool, direction);
        QKeyEvent event(QEvent::KeyPress, qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier, text);
        TKeyPress press = TranslateKey(event);
        QCOMPARE(press.key, key);
        // A lone modifier is held, though Qt reports no modifier with its own press.
        if (key == vk::Shift)
            QCOMPARE(press.modifiers, std::uint8_t(kmShift));
        if (key == vk::CapsLock || key == vk::Other)
            QCOMPARE(press.ch, char(0));
        int dx = 0, dy = 0;
        QCOMPARE(DirectionFromKey(press.key, false, dx, dy), direction);
        // The keypad is the same in the Interface II layout.
        if (keypad && direction) {
            int ndx = 0, ndy = 0;
            QVERIFY(DirectionFromKey(press.key, true, ndx, ndy));
            QCOMPARE(ndx, dx);
            QCOMPARE(ndy, dy);
        }
    }
};

QTEST_MAIN(TKeyTranslationTest)
#include "key_translation_test.moc"
