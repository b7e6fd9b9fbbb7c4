// The screen widget: renders the game's cells into its picture and blits it on paint.
#include "ui/screen_widget.h"

#include <QPainter>

#include "game/game.h"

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
    m_renderer.Render(m_game.screen, m_game.palette, reinterpret_cast<std::uint32_t*>(m_image.bits()));
    update();
}

void TScreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
