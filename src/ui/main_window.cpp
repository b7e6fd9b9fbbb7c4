// The main window: its menus mirror the core's menu model, key presses and menu commands go to
// the core, and the frontend calls open the message box, the error box and the other windows.
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "creatures/character_creation.h"
#include "game/commands.h"
#include "game/windows/options.h"
#include "game/windows/message_box.h"
#include "game/windows/window_texts.h"
#include "game/settings.h"
#include "replay/replay_folder.h"
#include "replay/replay_player.h"
#include "ui/error_handler.h"
#include "ui/game_text.h"
#include "ui/qt_key_input.h"
#include "ui/replay_controller.h"
#include "ui/qt_settings_store.h"
#include "ui/screen_widget.h"
#include "ui/windows/chat_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/generate_window.h"
#include "ui/windows/give_window.h"
#include "ui/windows/inventory_window.h"
#include "ui/windows/message_box.h"
#include "ui/windows/message_buffer_window.h"
#include "ui/windows/mindcraft_window.h"
#include "ui/windows/pickup_window.h"
#include "ui/windows/settings_window.h"

TMainWindow::TMainWindow(std::unique_ptr<TRandom> random, QWidget* parent) : QMainWindow(parent)
{
    // The game and its settings first, then the screen it is drawn on.
    m_game = std::make_unique<TGame>(*this, std::move(random));
    TQtSettingsStore store;
    ReadSettings(store, *m_game);
    ReadWindowView(store, m_game->view);
    Build();
    m_game->menu.SetTitleState();
    MenuChanged();
    m_game->ResetToTitle();
    m_game->Repaint();
}

TMainWindow::TMainWindow(const TReplay& replay, double speed) : QMainWindow(nullptr)
{
    // The player answers the game; this window only shows what it draws. The settings of the
    // replay are its own and are not written back.
    m_player = std::make_unique<TReplayPlayer>(replay, this);
    m_game = std::make_unique<TGame>(*m_player, std::make_unique<TSeededRandom>(replay.header.seed));
    m_settingsWritten = true;
    // The window's zoom and place are the player's, read but never written back here.
    TQtSettingsStore store;
    ReadWindowView(store, m_game->view);
    Build();
    m_player->Attach(*m_game);
    m_replay = new TReplayController(this, *m_player, speed);
}

void TMainWindow::EnableReplays()
{
    m_replays = std::make_unique<TReplayFolder>(std::string());
    m_game->recording.Enable([this](std::vector<std::uint8_t>&& replay, std::uint64_t) {
        m_replays->Save(std::move(replay));
    });
}

int TMainWindow::ReplayExitStatus() const { return m_replay ? m_replay->ExitStatus() : 0; }

void TMainWindow::Build()
{
    setWindowTitle(MainWindowTexts::Title);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The client area is black; the menu bar keeps the desktop's colours.
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette black = central->palette();
    black.setColor(QPalette::Window, Qt::black);
    central->setPalette(black);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_screen = new TScreenWidget(*m_game, central);
    layout->addWidget(m_screen);
    // The save and load progress bar lies over the middle of the screen, 400 x 30, outside the
    // layout, so showing it never changes the window's size.
    m_progress = new QProgressBar(central);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setRange(0, 100);
    m_progress->setGeometry(ScreenPixelWidth / 2 - 400 / 2, ScreenPixelHeight / 2 - 30 / 2, 400, 30);
    m_progress->hide();
    setCentralWidget(central);
    BuildMenus();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_screen->setFocus();
    StartView();
}

TMainWindow::~TMainWindow()
{
    delete m_replay;
    m_replay = nullptr;
    WriteSettingsOnce();
    delete m_messageBuffer;
}

void TMainWindow::WriteSettingsOnce()
{
    if (m_settingsWritten)
        return;
    m_settingsWritten = true;
    if (!m_fullScreenShown)
        m_windowPlace = pos();
    m_game->view.left = m_windowPlace.x();
    m_game->view.top = m_windowPlace.y();
    TQtSettingsStore store;
    WriteSettings(store, *m_game);
    WriteWindowView(store, m_game->view);
}

void TMainWindow::BuildMenus()
{
    QMenu* menu = nullptr;
    std::string_view current;
    for (const TMenuItemInfo& item : MenuItems()) {
        if (item.menu != current) {
            current = item.menu;
            menu = menuBar()->addMenu(FromGameText(item.menu));
        }
        if (item.separatorBefore)
            menu->addSeparator();
        // The shortcut is shown after a tab but handled by keyPressEvent, so a disabled
        // entry still takes its key.
        QString text = FromGameText(item.caption) + "\t" +
                       FromGameText(item.shortcut);
        QAction* action = menu->addAction(text);
        TMenuEntry entry = item.entry;
        action->setObjectName(FromGameText(item.name));
        action->setCheckable(item.checkable);
        connect(action, &QAction::triggered, this, [this, entry] {
            // The check mark is the core's to set.
            if (Action(entry)->isCheckable())
                Action(entry)->setChecked(m_game->menu.Checked(entry));
            if (m_replay)
                return;  // a replay plays only what was recorded
            RunCommand(*m_game, entry);
        });
        m_actions[static_cast<int>(entry)] = action;
    }
}

int TMainWindow::ShowMsgBox(const std::string& text, const std::string& caption, int kind)
{
    TMessageBox box(this, FromGameText(text), FromGameText(caption), kind);
    ScaleDialog(box);
    if (box.exec() == QDialog::Rejected)  // the close box
        return MessageBoxCloseResult;
    return box.Result();
}

void TMainWindow::Repaint()
{
    m_screen->Render();
}

void TMainWindow::MenuChanged()
{
    for (const TMenuItemInfo& item : MenuItems()) {
        Action(item.entry)->setEnabled(m_game->menu.Enabled(item.entry));
        if (item.checkable)
            Action(item.entry)->setChecked(m_game->menu.Checked(item.entry));
    }
}

void TMainWindow::ReportError(const std::string& text)
{
    TGameApplication::ShowError(this, FromGameText(text));
}

void TMainWindow::CloseMainWindow()
{
    close();
}

void TMainWindow::CreateMessageBuffer()
{
    if (m_messageBuffer)
        return;
    m_messageBuffer = new TMessageBufferWindow(this);
    ScaleDialog(*m_messageBuffer);
    for (const std::string& line : m_game->messageHistory)
        m_messageBuffer->Append(FromGameText(line));
    connect(m_messageBuffer, &TMessageBufferWindow::closedByUser, this, [this] {
        if (!m_replay)
            MessageBufferClosed(*m_game);
    });
}

void TMainWindow::MessageBufferAppend(const std::string& line)
{
    if (m_messageBuffer)
        m_messageBuffer->Append(FromGameText(line));
}

void TMainWindow::MessageBufferRemoveOldest()
{
    if (m_messageBuffer)
        m_messageBuffer->RemoveOldest();
}

void TMainWindow::MessageBufferClear()
{
    if (m_messageBuffer)
        m_messageBuffer->Clear();
}

void TMainWindow::ShowMessageBuffer(bool visible)
{
    CreateMessageBuffer();
    m_messageBuffer->ShowFloating(visible);
    activateWindow();
}

bool TMainWindow::RunGenerateWindow(TGenerateModel& model)
{
    TGenerateWindow window(model, this);
    ScaleDialog(window);
    if (window.exec() != QDialog::Accepted)
        return false;
    // The record cuts the name to 20 characters.
    model.name = ToGameText(window.Name());
    return true;
}

bool TMainWindow::RunSettingsWindow(TOptionsModel& model)
{
    TSettingsWindow window(model, this);
    ScaleDialog(window);
    return window.exec() == QDialog::Accepted;
}

void TMainWindow::RunChatWindow(TChatModel& model)
{
    TChatWindow window(model, this);
    ScaleDialog(window);
    window.exec();
}

void TMainWindow::RunEditorWindow(TEditorModel& model)
{
    TEditorWindow window(model, this);
    ScaleDialog(window);
    window.exec();
}

void TMainWindow::RunMindcraftWindow(TMindcraftModel& model)
{
    TMindcraftWindow window(model, this);
    ScaleDialog(window);
    window.exec();
}

void TMainWindow::SetBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainWindow::RunInventoryWindow(TInventoryModel& model)
{
    TInventoryWindow window(model, this);
    ScaleDialog(window);
    window.exec();
}

void TMainWindow::RunPickUpWindow(TPickUpModel& model)
{
    TPickUpWindow window(model, this);
    ScaleDialog(window);
    window.exec();
}

bool TMainWindow::RunGiveWindow(TGiveModel& model)
{
    TGiveWindow window(model, this);
    ScaleDialog(window);
    return window.exec() == QDialog::Accepted;
}

void TMainWindow::SetProgress(int percent)
{
    if (percent < 0) {
        m_progress->hide();
        return;
    }
    m_progress->setValue(percent);
    m_progress->show();
    m_progress->raise();
    m_progress->repaint();
}

bool TMainWindow::event(QEvent* event)
{
    // A key that is a menu shortcut is the menu's, even where Qt would give it to a menu
    // title's mnemonic (Alt+O opens Settings, not the Options menu).
    if (event->type() == QEvent::ShortcutOverride) {
        TKeyPress press = TranslateKey(*static_cast<QKeyEvent*>(event));
        if (FindShortcut(press.key, press.modifiers)) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

void TMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_replay) {
        if (!m_replay->Key(*event))
            QMainWindow::keyPressEvent(event);
        return;
    }
    TKeyPress press = TranslateKey(*event);
    if (press.key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    HandleKey(*m_game, press.key, press.modifiers, press.ch);
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    WriteSettingsOnce();
    if (m_messageBuffer)
        m_messageBuffer->hide();
    event->accept();
}
