// The Chat window, offscreen: the three user lists kept parallel, Send by button and by Enter,
// Give Item through the game's hook, the chat's end shown by the clock, and Escape closing
// with the status rows redrawn.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "chat_fixture.h"
#include "ui/windows/chat_window.h"

namespace {

// Collects the entries' texts in display order, so the lists can be compared as QStringLists.
QStringList Texts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Same for a combo box, read through itemText.
QStringList Texts(QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

// QtTest calls init before each test function, so every test starts from a new fixture. It holds a
// friendly goblin, a neutral kobold and Paulina at slots 0, 1 and 2. Unscripted draws come from
// the seeded source.
class ChatWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TChatFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<TChatFixture>();
        f->random.strict = false;
        f->AddMonster(mkGoblin, atFriendly);
        f->AddMonster(mkKobold, atNeutral);
        f->AddMonster(mkWondergirl, atFriendly, "Paulina");
    }

    void listsStayParallel()
    {
        TChatWindow window(f->chat);
        window.show();
        // Widgets are found by object name: ListBox2 lists the users, ComboBox1 the addressees,
        // and the hidden ComboBox2 their slots in the level's array.
        auto* users = window.findChild<QListWidget*>("ListBox2");
        auto* names = window.findChild<QComboBox*>("ComboBox1");
        auto* slots = window.findChild<QComboBox*>("ComboBox2");
        QVERIFY(users && names && slots);
        QVERIFY(slots->isHidden());
        QCOMPARE(Texts(users), (QStringList{"goblin (friendly)", "kobold (neutral)", "Paulina (friendly)"}));
        QCOMPARE(Texts(names), Texts(users));
        QCOMPARE(Texts(slots), (QStringList{"0", "1", "2"}));

        // The kobold says goodbye and leaves: the same entry goes from all three lists.
        names->setCurrentIndex(1);
        // setCurrentIndex alone emits currentIndexChanged but not activated, so the signal is
        // emitted by hand to choose the addressee as a user's pick would.
        Q_EMIT names->activated(1);
        auto* edit = window.findChild<QLineEdit*>("Edit1");
        QTest::keyClicks(edit, "bye");
        QTest::keyClick(edit, Qt::Key_Return);
        // The kobold's entry, slot 1, leaves all three lists together, and Enter clears the edit.
        QCOMPARE(Texts(users), (QStringList{"goblin (friendly)", "Paulina (friendly)"}));
        QCOMPARE(Texts(names), Texts(users));
        QCOMPARE(Texts(slots), (QStringList{"0", "2"}));
        QVERIFY(edit->text().isEmpty());
        const QStringList lines = Texts(window.findChild<QListWidget*>("ListBox1"));
        QCOMPARE(lines.first(), QString("Hero->kobold (neutral): bye"));
        // Two lines: the echo and the kobold's goodbye.
        QCOMPARE(lines.size(), 2);
    }

    void sendButtonSendsAndIgnoresAnEmptyLine()
    {
        TChatWindow window(f->chat);
        window.show();
        auto* edit = window.findChild<QLineEdit*>("Edit1");
        auto* send = window.findChild<QPushButton*>("Button2");
        auto* conversation = window.findChild<QListWidget*>("ListBox1");
        QCOMPARE(send->text(), QString("Send"));
        // With an empty edit the button sends nothing, not even an echo.
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(conversation->count(), 0);
        f->random.script = {0};
        auto* names = window.findChild<QComboBox*>("ComboBox1");
        // Index 2 selects Paulina, who hands out her quest on "quest", so her reply and the quest
        // status show that the line arrived.
        names->setCurrentIndex(2);
        Q_EMIT names->activated(2);
        edit->setText(QString::fromUtf8("quest \xD0\xBF\xD1\x80\xD0\xB8"));
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(Texts(conversation).value(1),
                 QString("Paulina (friendly): My beloved husband Erik Deerhorn is gone. Find him please."));
        // The game keeps Latin-1: letters beyond it arrive as '?'.
        QCOMPARE(Texts(conversation).value(0), QString("Hero->Paulina (friendly): quest ???"));
        QCOMPARE(f->world.quests[ErikQuest].status, qsRunning);
    }

    // Names and typed text are Latin-1 bytes in the game and UTF-8 on screen. The window converts
    // both ways, so the chat model receives the typed accent back as its single Latin-1 byte.
    void accentedNamesReadTheSameBothWays()
    {
        f->world.CurrentLevel().Monsters.clear();
        f->world.pc.SetName("J\xFCrgen");
        f->AddMonster(mkDwarfRenegade, atFriendly, "Bj\xF6rn");
        TChatWindow window(f->chat);
        window.show();
        QCOMPARE(Texts(window.findChild<QListWidget*>("ListBox2")), QStringList{QString::fromUtf8("Bj\xC3\xB6rn (friendly)")});
        QCOMPARE(Texts(window.findChild<QComboBox*>("ComboBox1")), QStringList{QString::fromUtf8("Bj\xC3\xB6rn (friendly)")});
        auto* edit = window.findChild<QLineEdit*>("Edit1");
        edit->setText(QString::fromUtf8("h\xC3\xA4llo"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Texts(window.findChild<QListWidget*>("ListBox1")).value(0),
                 QString::fromUtf8("J\xC3\xBCrgen->Bj\xC3\xB6rn (friendly): h\xC3\xA4llo"));
        QCOMPARE(f->chat.Lines().front(), std::string("J\xFCrgen->Bj\xF6rn (friendly): h\xE4llo"));
    }

    // The chat runs out while a window opened from it is open; when the chat window is active
    // again, only Cancel remains.
    void anEndedChatKeepsOnlyCancel_data()
    {
        // Runs once for each row: the chat ends while a message box is open, or while the Give
        // Item hook runs.
        QTest::addColumn<bool>("messageBox");
        QTest::newRow("back from a message box") << true;
        QTest::newRow("back from the Give Item window") << false;
    }
    void anEndedChatKeepsOnlyCancel()
    {
        QFETCH(bool, messageBox);
        f->world.CurrentLevel().Monsters.clear();
        f->AddMonster(mkHalfElvenHealer, atFriendly);
        f->world.pc.SetPoints(0, 10);
        // Ticks from 0 to ChatEndsAfter inclusive, ChatEndsAfter + 1 seconds, enough to end the
        // chat while the other window is open.
        auto runOut = [this] {
            for (std::uint32_t second = 0; second <= ChatEndsAfter; ++second)
                f->chat.Tick();
        };
        TChatWindow window(f->chat);
        window.show();
        auto* edit = window.findChild<QLineEdit*>("Edit1");
        if (messageBox) {
            f->frontend.answers = {mrNo};  // "I heal you for 10 gold. Do you agree?"
            // whileMessageBoxOpen runs inside the frontend's message box call, so the chat has
            // ended before the box returns its answer.
            f->frontend.whileMessageBoxOpen = runOut;
            QTest::keyClicks(edit, "heal");
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(f->frontend.boxes.size(), std::size_t(1));
        } else {
            f->chat.giveItemWindow = [&](TChatModel&) { runOut(); };
            QTest::mouseClick(window.findChild<QPushButton*>("Button3"), Qt::LeftButton);
        }
        QVERIFY(Texts(window.findChild<QListWidget*>("ListBox1")).contains("Russian Hacker: Time is up, guys ;-)))"));
        // Every input control is hidden. Only Cancel (Button1) stays visible, and the window
        // itself stays open.
        for (const char* name : {"Label1", "ComboBox1", "Edit1", "Button2", "Button3"})
            QVERIFY2(!window.findChild<QWidget*>(name)->isVisible(), name);
        QVERIFY(window.findChild<QWidget*>("Button1")->isVisible());
        QVERIFY(window.isVisible());
        // The hidden controls take nothing.
        edit->setText("heal");
        // returnPressed is emitted by hand on the hidden edit. No new box may open, so the count
        // stays at the heal's one box, or zero.
        Q_EMIT edit->returnPressed();
        QCOMPARE(f->frontend.boxes.size(), std::size_t(messageBox ? 1 : 0));
    }

    void giveItemOpensTheGameWindowForTheAddressee()
    {
        TChatWindow window(f->chat);
        window.show();
        QString partner;
        f->chat.giveItemWindow = [&](TChatModel& chat) { partner = QString::fromStdString(chat.AddresseeText()); };
        auto* give = window.findChild<QPushButton*>("Button3");
        QCOMPARE(give->text(), QString("Give Item"));
        // Without a selection the first entry, the goblin, is the addressee. The window stays open
        // after the hook returns.
        QTest::mouseClick(give, Qt::LeftButton);
        QCOMPARE(partner, QString("goblin (friendly)"));
        QVERIFY(window.isVisible());
    }

    // The chat clock runs on while the Give Item window sits over the chat (the page follows
    // the same rule): a chat that runs out under it keeps only Cancel afterwards.
    void theClockRunsUnderTheGiveItemWindow()
    {
        TChatWindow window(f->chat);
        window.show();
        auto* clock = window.findChild<QTimer*>("Timer1");
        // A 1 ms interval lets the clock run out quickly. QTRY_VERIFY_WITH_TIMEOUT processes
        // events while it waits, so the timer keeps firing inside the hook.
        clock->setInterval(1);
        f->chat.giveItemWindow = [&](TChatModel& chat) {
            QTRY_VERIFY_WITH_TIMEOUT(chat.Ended(), 10000);
        };
        QTest::mouseClick(window.findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY(!window.findChild<QLineEdit*>("Edit1")->isVisible());
    }

    void theClockEndsTheChat()
    {
        TChatWindow window(f->chat);
        window.show();
        auto* clock = window.findChild<QTimer*>("Timer1");
        QVERIFY(clock && clock->isActive());
        QCOMPARE(clock->interval(), ChatClockPeriodMs);
        // A value of 0 or less leaves QLineEdit's default maximum of 32767.
        QCOMPARE(window.findChild<QLineEdit*>("Edit1")->maxLength(), ChatInputMaxLength > 0 ? ChatInputMaxLength : 32767);
        clock->setInterval(1);
        auto* edit = window.findChild<QLineEdit*>("Edit1");
        QVERIFY(edit->isVisible());
        // Waits up to 10 seconds while the 1 ms timer runs the chat to its end.
        QTRY_VERIFY_WITH_TIMEOUT(!edit->isVisible(), 10000);
        for (const char* name : {"Label1", "ComboBox1"})
            QVERIFY(!window.findChild<QWidget*>(name)->isVisible());
        QVERIFY(!window.findChild<QWidget*>("Button2")->isVisible());
        QVERIFY(!window.findChild<QWidget*>("Button3")->isVisible());
        QVERIFY(window.findChild<QWidget*>("Button1")->isVisible());
        QVERIFY(Texts(window.findChild<QListWidget*>("ListBox1")).contains("Russian Hacker: Time is up, guys ;-)))"));
        QVERIFY(Texts(window.findChild<QListWidget*>("ListBox2")).contains("Russian Hacker (hostile)"));
    }

    void escapeAndCancelCloseAndRedrawTheStatus()
    {
        {
            // The first window lives in its own block, so it is destroyed before the second is
            // built on the same chat. Escape rejects it and redraws the status once.
            TChatWindow window(f->chat);
            window.show();
            QTest::keyClick(window.findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
            QVERIFY(!window.isVisible());
            QCOMPARE(window.result(), int(QDialog::Rejected));
            QCOMPARE(f->sinks.statusDraws, 1);
        }
        TChatWindow window(f->chat);
        window.show();
        auto* cancel = window.findChild<QPushButton*>("Button1");
        QCOMPARE(cancel->text(), QString("Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        // Cancel redraws the status as well, raising the count to 2.
        QCOMPARE(f->sinks.statusDraws, 2);
    }

    void leprechaunsGoldClosesTheWindow()
    {
        f->world.CurrentLevel().Monsters.clear();
        f->AddMonster(mkLeprechaun, atNeutral);
        f->frontend.answers = {mrYes};
        TChatWindow window(f->chat);
        window.show();
        auto* edit = window.findChild<QLineEdit*>("Edit1");
        QTest::keyClicks(edit, "gold");
        // Key_Enter, the keypad key, sends like Return. Taking the gold closes the window, and the
        // character's 0 gold becomes 5000.
        QTest::keyClick(edit, Qt::Key_Enter);
        QVERIFY(!window.isVisible());
        QCOMPARE(f->world.pc.gold, 5000);
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ChatWindowTest)
#include "chat_window_test.moc"
