// The game editor window, offscreen: its caption and controls, the fields read from the game,
// a Set button and a refused value, and Hara-kiri closing the window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <map>

#include "game/windows/editor_model.h"
#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "ui/windows/editor_window.h"

// Qt Test runs each private slot between init and cleanup, so every test works on a freshly begun
// game in its own empty directory.
class EditorWindowTest : public QObject {
    Q_OBJECT

    TScriptedFrontend m_frontend;
    // Rebuilt by init before every test, so a value one test sets through the window never reaches
    // the next one.
    std::unique_ptr<TGame> m_game;
    // Named after the process id, so two runs of the test at once use separate directories;
    // cleanup deletes it with all it holds.
    std::filesystem::path m_dir;

    // findChild searches all descendants of the dialog by object name. A missing control stops the
    // whole run through qFatal, so a renamed control fails at once instead of being dereferenced
    // as null.
    template <typename T>
    static T* Child(const QDialog& window, const char* name)
    {
        T* child = window.findChild<T*>(name);
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

private Q_SLOTS:
    // The file store must point into the temporary directory before ResetToTitle and BeginGame
    // run, so that anything the game writes lands there and not in the working directory.
    void init()
    {
        m_dir = std::filesystem::temp_directory_path() / ("vestmoor-editor-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // The fixed seed makes the begun game, and so every field compared below, the same on each
        // run.
        m_game = std::make_unique<TGame>(m_frontend, SeededRandom(3));
        m_game->files = TFileStore(m_dir.string());
        m_game->ResetToTitle();
        m_game->BeginGame(false);
        m_game->world.cheater = 1;
    }
    void cleanup() { std::filesystem::remove_all(m_dir); }

    // ComboBox1 holds the two quest titles and ComboBox2 the hundred level names. Edit16 and
    // Edit18 are item-maker fields that start on their default texts.
    void showsTheGame()
    {
        TEditorModel model(*m_game);
        TEditorWindow window(model);
        QCOMPARE(window.windowTitle(), QString("RERADAZARA-32 a freeware editor for Vestmoor :-)"));
        QCOMPARE(window.size(), QSize(489, 328));
        QCOMPARE(Child<QPushButton>(window, "Button1")->text(), QString::fromStdString(model.CloseCaption()));
        QCOMPARE(Child<QComboBox>(window, "ComboBox1")->count(), 2);
        QCOMPARE(Child<QComboBox>(window, "ComboBox2")->count(), 100);
        QCOMPARE(Child<QComboBox>(window, "ComboBox2")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(window, "ComboBox7")->itemText(1), QString("MP / MaxMP"));
        QCOMPARE(Child<QLineEdit>(window, "Edit2")->text(), QString::number(m_game->world.pc.column));
        QCOMPARE(Child<QLineEdit>(window, "Edit4")->text(), QString::fromStdString(m_game->world.pc.Name()));
        QCOMPARE(Child<QLineEdit>(window, "Edit18")->text(), QString("Kinslayer"));
        QCOMPARE(Child<QLineEdit>(window, "Edit16")->text(), QString("21"));
        // The eight small Set buttons share one size.
        for (const char* name : {"Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                                 "Button8", "Button9"})
            QCOMPARE(Child<QPushButton>(window, name)->size(), QSize(33, 21));
        // Index 1 of the "other" list is gold; index 0 is the action delay. Choosing it refills
        // Edit8 from the game without pressing Set.
        Child<QComboBox>(window, "ComboBox9")->setCurrentIndex(1);
        QCOMPARE(Child<QLineEdit>(window, "Edit8")->text(), QString::number(m_game->world.pc.gold));
    }

    // Every text field is the core table's, with its input length, and the window has no
    // other; the item maker's fields start on TItemFields' values beside their labels.
    void fieldsComeFromTheCoreTable()
    {
        TEditorModel model(*m_game);
        TEditorWindow window(model);
        QMap<QString, int> table;
        for (const TEditorEdit& e : {EditorEdits::QuestStatus, EditorEdits::Column, EditorEdits::Row,
                                     EditorEdits::Name, EditorEdits::Attribute, EditorEdits::Points,
                                     EditorEdits::Skill, EditorEdits::Other, EditorEdits::ItemName})
            table[e.name] = e.maxLength;
        // A default TItemFields gives the starting texts. initial.*f.text selects, through a
        // pointer to member, the string each field starts on.
        const TItemFields initial;
        for (const TEditorItemField& f : EditorItemFields) {
            table[f.edit.name] = f.edit.maxLength;
            QCOMPARE(Child<QLineEdit>(window, f.edit.name)->text(), QString::fromStdString(initial.*f.text));
        }
        // findChildren also returns the line edit inside each editable combo box. Those have a
        // combo box as parent and are skipped, so they are not counted as fields.
        const QList<QLineEdit*> edits = window.findChildren<QLineEdit*>();
        int named = 0;
        for (QLineEdit* edit : edits) {
            if (edit->objectName().isEmpty() || edit->parent() == nullptr ||
                qobject_cast<QComboBox*>(edit->parent()))
                continue;  // a list's own line
            ++named;
            QVERIFY2(table.contains(edit->objectName()), qPrintable(edit->objectName()));
            const int length = table[edit->objectName()];
            // A table length of 0 or less means the field is unlimited, and QLineEdit reports its
            // default limit of 32767 for that.
            QCOMPARE(edit->maxLength(), length > 0 ? length : 32767);
        }
        // Every counted field is found in the table, so equal counts mean no table entry lacks a
        // field, unless two fields share one name.
        QCOMPARE(named, table.size());
        QCOMPARE(Child<QComboBox>(window, "ComboBox2")->count(), LevelCount);
    }

    // In the skill list, index 3 is Mindcraft, so Button7 writes 42 there and shows it again in
    // Edit7.
    void setButtonsChangeTheGameAndRefuseBadValues()
    {
        TEditorModel model(*m_game);
        TEditorWindow window(model);
        Child<QComboBox>(window, "ComboBox8")->setCurrentIndex(3);
        Child<QLineEdit>(window, "Edit7")->setText("42");
        QTest::mouseClick(Child<QPushButton>(window, "Button7"), Qt::LeftButton);
        QCOMPARE(m_game->world.pc.Quality(qlMindcraft), 42);
        QCOMPARE(Child<QLineEdit>(window, "Edit7")->text(), QString("42"));

        const int column = m_game->world.pc.column;
        // Column 99 is outside the map, because even 80 is refused. The refusal leaves the column
        // unchanged and puts the stored value back into Edit2.
        Child<QLineEdit>(window, "Edit2")->setText("99");
        // The refusal is shown in a message box, and the scripted front end needs an answer
        // already queued when the box is asked.
        m_frontend.answers.push_back(mrOk);
        QTest::mouseClick(Child<QPushButton>(window, "Button3"), Qt::LeftButton);
        QCOMPARE(int(m_game->world.pc.column), column);
        QCOMPARE(m_frontend.boxes.size(), std::size_t(1));
        QCOMPARE(Child<QLineEdit>(window, "Edit2")->text(), QString::number(column));
    }

    // A button shows afresh only the field its Set writes: numbers typed into the other
    // groups and not yet Set stay as typed.
    void aButtonRefreshesOnlyItsOwnField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("refreshed");
        // Each row names the button and the typed fields it must show again from the game. Jump,
        // common, generate, open map and kill all refresh none of them.
        QTest::newRow("quest") << "Button2" << QStringList{"Edit1"};
        QTest::newRow("teleport") << "Button3" << QStringList{"Edit2", "Edit3"};
        QTest::newRow("jump") << "Button4" << QStringList{};
        QTest::newRow("attribute") << "Button5" << QStringList{"Edit5"};
        QTest::newRow("points") << "Button6" << QStringList{"Edit6"};
        QTest::newRow("skill") << "Button7" << QStringList{"Edit7"};
        QTest::newRow("other") << "Button8" << QStringList{"Edit8"};
        QTest::newRow("common") << "Button9" << QStringList{};
        QTest::newRow("generate") << "Button10" << QStringList{};
        QTest::newRow("open map") << "Button11" << QStringList{};
        QTest::newRow("kill'em all") << "Button12" << QStringList{};
    }

    void aButtonRefreshesOnlyItsOwnField()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, refreshed);
        // m_frontend is a fixture member that init does not recreate, so boxes left by earlier
        // tests are cleared here.
        m_frontend.boxes.clear();
        TEditorModel model(*m_game);
        TEditorWindow window(model);
        // Typed with a leading zero, so a refreshed field reads differently even when its
        // value was stored.
        const QList<std::pair<QString, QString>> typed = {
            {"Edit1", "6"},  {"Edit2", "09"}, {"Edit3", "09"}, {"Edit5", "077"},
            {"Edit6", "088"}, {"Edit7", "066"}, {"Edit8", "0555"}};
        // The values are typed before the click, so any field that reads differently afterwards
        // was refilled by the button.
        for (const auto& [field, text] : typed)
            Child<QLineEdit>(window, field.toLatin1().constData())->setText(text);
        QTest::mouseClick(Child<QPushButton>(window, button.toLatin1().constData()), Qt::LeftButton);
        // No message box means no typed value was refused, including the ones the pressed button
        // read and stored.
        QCOMPARE(m_frontend.boxes.size(), std::size_t(0));
        // The game's values are read after the click through the same model; these are the texts a
        // refreshed field must show.
        const std::map<QString, std::string> game = {
            {"Edit1", model.QuestStatusText(0)}, {"Edit2", model.ColumnText()},
            {"Edit3", model.RowText()},          {"Edit5", model.AttributeText(0)},
            {"Edit6", model.PointsText(0)},      {"Edit7", model.SkillText(0)},
            {"Edit8", model.OtherText(0)}};
        for (const auto& [field, text] : typed) {
            const QString shown = Child<QLineEdit>(window, field.toLatin1().constData())->text();
            if (refreshed.contains(field))
                QCOMPARE(shown, QString::fromStdString(game.at(field)));
            else
                QCOMPARE(shown, text);
        }
    }

    // Button13 is Hara-kiri. It must accept the dialog, close it and leave the game dead.
    void haraKiriClosesTheWindow()
    {
        TEditorModel model(*m_game);
        TEditorWindow window(model);
        // The window is shown first, so its being invisible afterwards can only come from the
        // click.
        window.show();
        QTest::mouseClick(Child<QPushButton>(window, "Button13"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(m_game->mode, gmDead);
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
