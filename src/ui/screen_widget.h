// The main window's client area: shows the 640 x 400 picture of the character screen.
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
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGame& m_game;
    TScreenRenderer m_renderer;
    QImage m_image;
};
