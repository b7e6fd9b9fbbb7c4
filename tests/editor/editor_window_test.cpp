// The game editor window, offscreen: its caption and controls, the fields read from the game,
// a Set button and a refused value, and Hara-kiri closing the window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "game/editor_model.h"
#include "game/game.h"
#include "scripted_frontend.h"
#include "scripted_random.h"
#include "ui/windows/editor_window.h"

class EditorWindowTest : public QObject {
    Q_OBJECT

    TScriptedFrontend m_frontend;
    std::unique_ptr<TGame> m_game;
    std::filesystem::path m_dir;

    template <typename T>
    static T* Child(const QDialog& window, const char* name)
    {
        T* child = window.findChild<T*>(name);
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::filesystem::temp_directory_path() / ("vestmoor-editor-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_game = std::make_unique<TGame>(m_frontend, SeededRandom(3));
        m_game->files = TFileStore(m_dir.string());
        m_game->ResetToTitle();
        m_game->BeginGame(false);
        m_game->world.cheater = 1;
    }
    void cleanup() { std::filesystem::remove_all(m_dir); }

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
        for (const char* name : {"Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                                 "Button8", "Button9"})
            QCOMPARE(Child<QPushButton>(window, name)->size(), QSize(33, 21));
        Child<QComboBox>(window, "ComboBox9")->setCurrentIndex(1);
        QCOMPARE(Child<QLineEdit>(window, "Edit8")->text(), QString::number(m_game->world.pc.gold));
    }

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
        Child<QLineEdit>(window, "Edit2")->setText("99");
        m_frontend.answers.push_back(mrOk);
        QTest::mouseClick(Child<QPushButton>(window, "Button3"), Qt::LeftButton);
        QCOMPARE(int(m_game->world.pc.column), column);
        QCOMPARE(m_frontend.boxes.size(), std::size_t(1));
        QCOMPARE(Child<QLineEdit>(window, "Edit2")->text(), QString::number(column));
    }

    void haraKiriClosesTheWindow()
    {
        TEditorModel model(*m_game);
        TEditorWindow window(model);
        window.show();
        QTest::mouseClick(Child<QPushButton>(window, "Button13"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(m_game->mode, gmDead);
    }
};

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
