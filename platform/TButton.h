// SPDX-License-Identifier: GPL-3.0-or-later
// TButton.h: a push button that reports its clicks with itself as the sender.
#pragma once

#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT

  public:
    explicit TButton(QWidget* parent = nullptr) : QPushButton(parent) {
        connect(this, &QPushButton::clicked, this, [this] { emit OnClick(this); });
    }

  signals:
    void OnClick(QObject* Sender);
};
