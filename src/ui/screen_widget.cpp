// The screen widget: renders the game's cells into its picture and blits it on paint.
#include "ui/screen_widget.h"

#include <QPainter>
#include <cmath>

#include "game/game.h"
#include "game/window_view.h"

// The picture starts at scale 1 and the widget is fixed to that size until SetZoom or SetFillMode
// changes it. The black fill means a paint that comes before the first Render shows black. Opaque
// painting holds because paintEvent covers every pixel, the picture plus black around it.
// StrongFocus lets the widget take key focus by click or Tab.
TScreenWidget::TScreenWidget(TGame& game, QWidget* parent)
    : QWidget(parent), m_game(game), m_image(ScreenPixelWidth, ScreenPixelHeight, QImage::Format_RGB32)
{
    setFixedSize(ScreenPixelWidth, ScreenPixelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_image.fill(Qt::black);
}

void TScreenWidget::Render()
{
    // Only the rows that changed since the last render are drawn again.
    m_renderer.RenderChanges(m_game.screen, m_game.palette,
                             reinterpret_cast<std::uint32_t*>(m_image.bits()), m_scale);
    update();
}

// The image is the scale times the screen's size in device pixels, and dividing by the device
// pixel ratio gives logical pixels. The 1e-9 keeps a quotient that is a whole number, apart from a
// rounding error above it, from rounding up. For example, scale 2 at ratio 1.5 gives 1280 / 1.5 =
// 853.33, which becomes 854, and scale 3 at ratio 1.5 gives exactly 1280.
QSize TScreenWidget::PictureSize() const
{
    const double ratio = devicePixelRatioF();
    return QSize(int(std::ceil(ScreenPixelWidth * m_scale / ratio - 1e-9)),
                 int(std::ceil(ScreenPixelHeight * m_scale / ratio - 1e-9)));
}

// The image is built again only when the scale or the screen's pixel ratio changed. Its
// devicePixelRatio makes drawImage place it at its logical size. Render comes after ForgetImage,
// so the new image is drawn into as soon as it exists.
void TScreenWidget::SetScale(int scale)
{
    const double ratio = devicePixelRatioF();
    if (scale != m_scale || m_image.devicePixelRatio() != ratio) {
        m_scale = scale;
        m_image = QImage(ScreenPixelWidth * scale, ScreenPixelHeight * scale, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
        m_renderer.ForgetImage();
        Render();
    }
    // Only as a window is the widget fixed to the picture's size; in fill mode its size comes from
    // the window around it.
    if (!m_fill)
        setFixedSize(PictureSize());
    update();
}

// The zoom is kept so that leaving full screen returns to it; while in fill mode it is only
// remembered.
void TScreenWidget::SetZoom(int zoom)
{
    m_zoom = zoom;
    if (!m_fill)
        SetScale(zoom);
}

// Fill mode lifts the fixed size limits so the layout can grow the widget. Leaving it sets the
// Fixed policy, and SetScale(m_zoom) fixes the size to the picture again.
void TScreenWidget::SetFillMode(bool fill)
{
    m_fill = fill;
    if (fill) {
        setMinimumSize(1, 1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        SetScale(FullScreenZoom(width(), height(), devicePixelRatioF()));
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        SetScale(m_zoom);
    }
}

// In fill mode, each resize picks the scale again for the new size.
void TScreenWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fill)
        SetScale(FullScreenZoom(width(), height(), devicePixelRatioF()));
}

void TScreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize picture = PictureSize();
    // The picture is centred with integer division. A 1920 x 1080 widget at ratio 1 with a 1280 x
    // 800 picture puts it at (320, 140), and the region left over splits into rectangles that are
    // filled black.
    const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    if (picture != size()) {
        // Full screen: black around the picture.
        const QRegion around = QRegion(rect()) - QRegion(QRect(at, picture));
        for (const QRect& part : around)
            painter.fillRect(part, Qt::black);
    }
    painter.drawImage(at, m_image);
}
