// Playing a replay in the main window: a timer plays one recorded input at the chosen pace
// (Space pauses, "." plays one step, Escape ends), and a window the replay opens is shown as a
// small stand-in that lists the operations played in it until the recorded close. The core's
// player does the work; this only paces it and shows it.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "replay/replay_player.h"

class QDialog;
class QEventLoop;
class QKeyEvent;
class QListWidget;
class QTimer;
class QWidget;

class TReplayController : public QObject, public TReplayPresenter {
    Q_OBJECT
public:
    // `speed` in inputs per second.
    TReplayController(QWidget* window, TReplayPlayer& player, double speed);
    ~TReplayController() override;

    // A key pressed in the main window or a stand-in window; true when it was a replay key.
    bool Key(const QKeyEvent& event);
    bool Paused() const { return m_paused; }
    // 0 while playing or when the replay ended as recorded, 1 when it did not.
    int ExitStatus() const { return m_player.Done() && !m_player.Matches() ? 1 : 0; }

    void Present(TReplayWindow window, void* model, const std::function<bool()>& step) override;

private:
    void Tick();
    void ShowState();
    void Finished();

    QWidget* m_window;
    TReplayPlayer& m_player;
    QTimer* m_timer;
    bool m_paused = false;
    bool m_stepOnce = false;
    bool m_reported = false;
    bool m_stopping = false;
    // The stand-in of the window the replay has open, with its step, while one is open.
    const std::function<bool()>* m_windowStep = nullptr;
    QEventLoop* m_windowLoop = nullptr;
    QListWidget* m_windowList = nullptr;
};
