// SPDX-License-Identifier: GPL-3.0-or-later
// TStaticText.cpp: a one-line label that reports clicks and fits its height to its text.
#include "platform/TStaticText.h"

#include "platform/Zoom.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QShowEvent>

// Keeps a label's height matched to one line of its font and turns a left press and release into a
// single signal. A changed font, setting or zoom leads to FitHeight, which does nothing until
// loaded_ is set, either by an explicit Loaded or by the first show.
TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMargin(0);
    setIndent(0);
    setFrameShape(QFrame::NoFrame);
}

void TStaticText::SetAutoSize(bool on) {
    autoSize_ = on;
    FitHeight();
}

int TStaticText::FittedHeight() const {
    return QFontMetrics(font()).height() + ZoomOf(this).ToDevice(4);
}

void TStaticText::Loaded() {
    loaded_ = true;
    FitHeight();
}

void TStaticText::Refit() {
    FitHeight();
}

void TStaticText::FitHeight() {
    if (loaded_ && autoSize_ && height() != FittedHeight())
        resize(width(), FittedHeight());
}

void TStaticText::showEvent(QShowEvent* event) {
    if (!loaded_)
        Loaded();
    QLabel::showEvent(event);
}

void TStaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitHeight();
}

void TStaticText::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label's rectangle ends the press without a click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Emitted last, with pressed_ already cleared and the base class finished, so a slot meets a
    // label with no press pending.
    if (click)
        emit OnClick(this);
}
