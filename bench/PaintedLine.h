// SPDX-License-Identifier: GPL-3.0-or-later
// PaintedLine.h: the start-up baseline's window content: one line of text and the probed pixel.
#pragma once

#include "bench/OutlineProbe.h"

#include <QFont>
#include <QPainter>
#include <QWidget>

// One line of Arial at 17 pixels, painted with QPainter as the game's text boxes paint theirs,
// then the pixel where the game's board outline starts, in black.
class PaintedLine : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(17);
        painter.setFont(font);
        painter.drawText(30, 50,
                         QStringLiteral("A window of the game's size and one line of text"));
        painter.fillRect(QRect(OutlineProbeX, OutlineProbeY, 1, 1), Qt::black);
    }
};
