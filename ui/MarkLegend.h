// SPDX-License-Identifier: GPL-3.0-or-later
// MarkLegend.h: what each mark of a day means, in words beside the mark itself.
#pragma once

#include "ui/AccessibleParts.h"

class MarkLegend : public PartedWidget {
    Q_OBJECT

  public:
    explicit MarkLegend(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QList<AccessiblePart> AccessibleParts() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect EntryRect(int index) const;
};
