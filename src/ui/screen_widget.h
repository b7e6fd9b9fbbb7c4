// The main window's client area: shows the picture of the character screen, 640 x 400 pixels
// at a whole-number scale with sharp pixels. As a window it is exactly the picture's size; in
// full screen it takes all the room it gets and centres the picture, at the largest scale that
// fits, on black.
#pragma once

#include <QImage>
#include <QWidget>

#include "base/screen_renderer.h"

class TGame;

class TScreenWidget : public QWidget {
    Q_OBJECT
public:
    explicit TScreenWidget(TGame& game, QWidget* parent = nullptr);
    // Renders the game's cells into the picture; the next paint blits it.
    void Render();
    // The picture at its scale (640 x 400 times the scale, in device pixels).
    const QImage& Image() const { return m_image; }

    // As a window: each pixel of the character screen becomes zoom x zoom device pixels.
    void SetZoom(int zoom);
    // Full screen: the picture takes the largest scale that fits the widget.
    void SetFillMode(bool fill);
    int Scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetScale(int scale);
    // The picture's size in the widget's logical pixels.
    QSize PictureSize() const;

    TGame& m_game;
    TScreenRenderer m_renderer;
    QImage m_image;
    int m_zoom = 1;
    int m_scale = 1;
    bool m_fill = false;
};
