// SPDX-License-Identifier: GPL-3.0-or-later
// TStaticText.h: a one-line label that reports clicks and fits its height to its text.
#pragma once

#include <QLabel>

class TStaticText : public QLabel {
    Q_OBJECT
    // On by default: the height follows the font (a line of text plus 4 pixels).
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

  public:
    explicit TStaticText(QWidget* parent = nullptr);

    // The fonts are final: fit the height now and at every later change. Until then (or the
    // first show, for a label outside a form) font changes measure nothing, so that the fonts a
    // form passes through while it is built make no font engines.
    void Loaded();

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // The height that fits one line of the current font: plus 4 pixels, zoomed.
    int FittedHeight() const;
    // Fits the height again, as after a change of the window's zoom.
    void Refit();

  signals:
    // A left press and release both on the label.
    void OnClick(QObject* Sender);

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void FitHeight();

    bool autoSize_ = true;
    bool loaded_ = false;
    bool pressed_ = false;
};
