// Pacing a replay in the main window.
#include "ui/replay_controller.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "replay/replay_texts.h"

namespace {

// A stand-in window passes the replay keys on to the controller.
class TStandIn : public QDialog {
public:
    TStandIn(QWidget* parent, TReplayController& controller) : QDialog(parent), m_controller(controller) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_controller.Key(*event))
            QDialog::keyPressEvent(event);
    }
    void reject() override {}  // only the replay closes it

private:
    TReplayController& m_controller;
};

} // namespace

TReplayController::TReplayController(QWidget* window, TReplayPlayer& player, double speed)
    : QObject(window), m_window(window), m_player(player), m_timer(new QTimer(this))
{
    m_player.SetPresenter(this);
    m_timer->setInterval(speed > 0 ? std::max(1, static_cast<int>(1000.0 / speed)) : 100);
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
    m_timer->start();
    ShowState();
}

TReplayController::~TReplayController() { m_player.SetPresenter(nullptr); }

bool TReplayController::Key(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Space:
        m_paused = !m_paused;
        ShowState();
        return true;
    case Qt::Key_Period:
        m_paused = true;
        m_stepOnce = true;
        ShowState();
        if (!m_windowStep)
            Tick();
        return true;
    case Qt::Key_Escape:
        m_stopping = true;
        m_timer->stop();
        if (m_windowLoop)
            m_windowLoop->exit(1);
        m_window->close();
        return true;
    default:
        return false;
    }
}

void TReplayController::Tick()
{
    if (m_stopping || m_player.Done() || (m_paused && !m_stepOnce))
        return;
    m_stepOnce = false;
    if (m_windowStep) {
        // A window is open: the nested loop in Present runs, and its timer plays its steps.
        if (!(*m_windowStep)()) {
            if (m_windowLoop)
                m_windowLoop->quit();
        } else if (m_windowList) {
            m_windowList->addItem(QString::number(m_player.Actions()) + ": " +
                                  QString::fromStdString(std::string(m_player.LastOperation())));
            m_windowList->scrollToBottom();
        }
        return;
    }
    if (!m_player.Step())
        Finished();
    ShowState();
}

void TReplayController::Present(TReplayWindow window, void* /*model*/, const std::function<bool()>& step)
{
    TStandIn standIn(m_window, *this);
    standIn.setObjectName("ReplayWindow");
    standIn.setWindowTitle(QString::fromStdString(ReplayTexts::StandInTitle(window)));
    auto* layout = new QVBoxLayout(&standIn);
    layout->addWidget(new QLabel(QString::fromStdString(ReplayTexts::StandInHeading(window)), &standIn));
    m_windowList = new QListWidget(&standIn);
    m_windowList->setMinimumSize(320, 160);
    layout->addWidget(m_windowList);
    standIn.show();
    // A window may open another (the chat opens Give Item): the outer one goes on afterwards.
    QEventLoop loop;
    const auto* outerStep = m_windowStep;
    QEventLoop* outerLoop = m_windowLoop;
    QListWidget* outerList = m_windowList;
    m_windowLoop = &loop;
    m_windowStep = &step;
    // A timer does not fire again while its own handler runs, and the main timer's handler is
    // what opened this window: the window gets a timer of its own.
    QTimer timer;
    timer.setInterval(m_timer->interval());
    connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
    timer.start();
    if (!m_stopping)
        loop.exec();
    timer.stop();
    m_windowStep = outerStep;
    m_windowLoop = outerLoop;
    m_windowList = outerList;
    // Escape ended the replay inside the window: play the window to its close at once, so the
    // core's command returns and the program can close.
    if (m_stopping) {
        while (step()) {
        }
        if (m_windowLoop)
            m_windowLoop->exit(1);
    }
    standIn.hide();
}

void TReplayController::ShowState()
{
    QString title = "Vestmoor: The Graven Covenants - replay";
    if (m_player.Done())
        title += m_player.Matches() ? " ended as recorded" : " ended: " + QString::fromStdString(m_player.Error());
    else if (m_paused)
        title += " (paused)";
    m_window->setWindowTitle(title);
}

void TReplayController::Finished()
{
    m_timer->stop();
    if (m_reported)
        return;
    m_reported = true;
    if (m_player.Matches())
        std::printf("vestmoor: the replay ended as recorded (%llu inputs)\n",
                    static_cast<unsigned long long>(m_player.Actions()));
    else
        std::fprintf(stderr, "vestmoor: the replay did not end as recorded: %s\n", m_player.Error().c_str());
    std::fflush(stdout);
}
