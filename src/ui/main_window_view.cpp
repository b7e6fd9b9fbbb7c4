// The main window's size: the zoom of the character screen, full screen, the first start's
// zoom, the window's place from the last run, and the dialogs growing with the zoom.
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "game/window_view.h"
#include "ui/main_window.h"
#include "ui/screen_widget.h"
#include "ui/window_scale.h"
#include "ui/windows/message_buffer_window.h"

namespace {

// The screen whose available area holds the window's top-left corner with room for its title
// and menu bar, if any.
QScreen* ScreenAt(const QPoint& place)
{
    const QRect corner(place, QSize(64, 32));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(corner))
            return screen;
    return nullptr;
}

} // namespace

void TMainWindow::StartView()
{
    TWindowView& view = m_game->view;
    QScreen* screen = nullptr;
    if (view.left && view.top)
        screen = ScreenAt(QPoint(*view.left, *view.top));
    QScreen* home = screen ? screen : QGuiApplication::primaryScreen();
    if (view.zoom == 0 && home) {
        const QRect area = home->availableGeometry();
        view.zoom = FirstStartZoom(area.width(), area.height(), home->devicePixelRatio(), 0,
                                   menuBar()->sizeHint().height());
    }
    if (view.zoom == 0)
        view.zoom = MinZoom;
    ApplyView();
    if (screen) {
        move(*view.left, *view.top);
    } else if (home) {
        // No place kept, or its screen is gone: the middle of the screen.
        const QRect area = home->availableGeometry();
        move(area.center() - QRect(QPoint(), sizeHint()).center());
    }
    m_windowPlace = pos();
}

void TMainWindow::ViewChanged()
{
    ApplyView();
}

void TMainWindow::ApplyView()
{
    const TWindowView& view = m_game->view;
    QLayout* layout = centralWidget()->layout();
    if (view.fullScreen) {
        if (!m_fullScreenShown) {
            m_fullScreenShown = true;
            if (isVisible())
                m_windowPlace = pos();
            // The window's size is free while it fills the screen.
            layout->setSizeConstraint(QLayout::SetNoConstraint);
            for (QWidget* widget : {static_cast<QWidget*>(this), centralWidget()}) {
                widget->setMinimumSize(0, 0);
                widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
            m_screen->SetFillMode(true);
            setWindowState(windowState() | Qt::WindowFullScreen);
            // Without a window manager nobody else gives the window the screen's size.
            if (QScreen* screen = this->screen())
                setGeometry(screen->geometry());
        }
    } else {
        const bool wasFullScreen = m_fullScreenShown;
        m_fullScreenShown = false;
        m_screen->SetZoom(view.zoom);
        if (wasFullScreen || !layout || layout->sizeConstraint() != QLayout::SetFixedSize) {
            setWindowState(windowState() & ~Qt::WindowFullScreen);
            m_screen->SetFillMode(false);
            layout->setSizeConstraint(QLayout::SetFixedSize);
        }
        layout->activate();
        adjustSize();
        if (wasFullScreen) {
            // Back where the window stood; after the platform has dealt with the state change.
            move(m_windowPlace);
            QTimer::singleShot(0, this, [this] {
                if (!m_fullScreenShown)
                    move(m_windowPlace);
            });
        }
    }
    // The progress bar stays over the middle of the picture, at the dialogs' scale.
    const double scale = DialogScale();
    const QSize bar(int(std::lround(400 * scale)), int(std::lround(30 * scale)));
    const QRect picture = m_screen->geometry();
    m_progress->setGeometry(QRect(picture.x() + (picture.width() - bar.width()) / 2,
                                  picture.y() + (picture.height() - bar.height()) / 2, bar.width(),
                                  bar.height()));
    if (m_messageBuffer)
        ScaleWindow(*m_messageBuffer, scale);
    m_game->Repaint();
}

double TMainWindow::DialogScale() const
{
    return std::max(1.0, m_screen->Scale() / devicePixelRatioF());
}

void TMainWindow::ScaleDialog(QWidget& dialog)
{
    const double scale = DialogScale();
    ScaleWindow(dialog, scale);
    // A dialog its constructor centred on the screen is centred again at its new size, and
    // kept on the screen as far as it fits.
    if (scale != 1.0 && dialog.testAttribute(Qt::WA_Moved)) {
        if (QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            QPoint place(area.x() + (area.width() - dialog.width()) / 2,
                         area.y() + (area.height() - dialog.height()) / 2);
            place.rx() = std::max(place.x(), area.x());
            place.ry() = std::max(place.y(), area.y());
            dialog.move(place);
        }
    }
}
